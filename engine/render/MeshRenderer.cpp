/*
 * Passes the mesh, its material and the object's local-to-world matrix to the frame.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::Gather(FrameGather& frame) {
    frame.AddMesh(mesh, material.get(), GetTransform()->LocalToWorld());
}

}  // namespace engine
