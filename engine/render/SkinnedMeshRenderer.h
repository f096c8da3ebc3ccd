// SkinnedMeshRenderer: draws a mesh bent by a character's skeleton, with its own blend-shape
// weights. The mesh is shared (std::shared_ptr); the weights belong to this renderer and are
// copied with it when a template is cloned.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSource.h"

namespace engine {

class SkinnedMeshRenderer : public RenderSource {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    // Replaces the mesh; every blend-shape weight starts at 0.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // Weight of blend shape `index`: 0 (none) .. 100 (its full offset), not clamped. An index
    // outside the mesh's shapes is warned about and reads 0 / changes nothing.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // The mesh's vertices morphed by this renderer's weights (local space), computed on each
    // call into a buffer kept here; empty without a mesh.
    const std::vector<Vec3>& BlendedVertices();

    // Unbent, it batches like any mesh; bent by a blend shape, it is drawn alone.
    void Gather(FrameGather& frame) override;

private:
    bool CheckIndex(int index, const char* use) const;

    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
    std::vector<Vec3> blended_;
};

}  // namespace engine
