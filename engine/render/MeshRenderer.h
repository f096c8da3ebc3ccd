// MeshRenderer: draws a mesh with a material at its object's transform. Meshes and materials
// are shared assets (std::shared_ptr); many renderers may show the same ones.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSource.h"

namespace engine {

class MeshRenderer : public RenderSource {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;

    void Gather(FrameGather& frame) override;
};

}  // namespace engine
