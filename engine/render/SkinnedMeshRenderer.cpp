/*
 * Keeps blend-shape weights beside a shared mesh and, when gathered, sends the mesh down the
 * batched path or the morphed one. The weights may be fewer than the mesh's shapes: reads take a
 * missing one as 0, and a write grows the array first.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    weights_.assign(mesh_ ? mesh_->blendShapes.size() : 0, 0.0f);
}

// Passing means the mesh has the shape now, not that weights_ has an entry for it, so callers
// still compare with its size. Negative indices stop here, before the casts to size_t.
bool SkinnedMeshRenderer::CheckIndex(int index, const char* use) const {
    // Shapes may have been added to the shared mesh after it was set here.
    if (mesh_ && index >= 0 && index < mesh_->BlendShapeCount()) return true;
    const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
    Debug::LogWarning("skinned mesh on '" + owner + "': no blend shape " + std::to_string(index) +
                          " on mesh '" + (mesh_ ? mesh_->name : std::string("(none)")) + "' (" + use + ")",
                      GetGameObject());
    return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!CheckIndex(index, "GetBlendShapeWeight")) return 0;
    return static_cast<size_t>(index) < weights_.size() ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index, "SetBlendShapeWeight")) return;
    if (static_cast<size_t>(index) >= weights_.size()) weights_.resize(mesh_->blendShapes.size(), 0.0f);
    weights_[index] = weight;
}

// The result is overwritten by the next call, and a gathered frame keeps its address, so leave it
// alone until the frame is built.
const std::vector<Vec3>& SkinnedMeshRenderer::BlendedVertices() {
    if (!mesh_) {
        blended_.clear();
        return blended_;
    }
    mesh_->BlendedVertices(weights_, blended_);
    return blended_;
}

void SkinnedMeshRenderer::Gather(FrameGather& frame) {
    if (!mesh_ || mesh_->indices.empty() || mesh_->vertices.empty()) return;
    const Mat4& world = GetTransform()->LocalToWorld();
    bool morphed = false;
    // One non-zero weight, even a negative one, is enough and ends the loop.
    for (int i = 0; i < mesh_->BlendShapeCount() && !morphed; ++i) morphed = GetBlendShapeWeight(i) != 0;
    if (morphed) {
        frame.AddMorphedMesh(mesh_, BlendedVertices(), world);
    } else {
        frame.AddMesh(mesh_, world);
    }
}

}  // namespace engine
