/*
 * Start settles both indices, then Show runs once per list, hiding the variants and showing the
 * one at the index. A drawn number is stored back in its index field, so CurrentHairMesh and
 * CurrentBodyMesh, which go through At, return the mesh that Show picked. Null entries are skipped
 * when switching.
 */
#include "player/PlayerSkinController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

void SetShown(engine::SkinnedMeshRenderer* mesh, bool shown) {
    if (mesh) mesh->GetGameObject()->SetActive(shown);
}

}  // namespace

engine::SkinnedMeshRenderer* PlayerSkinController::At(
    const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& list, int index) {
    // The range check comes before the cast, because -1 as size_t would become a huge position.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

void PlayerSkinController::Start() {
    if (hairIndex == -1) hairIndex = engine::Random::Range(0, static_cast<int>(hairs.size()));
    if (bodyIndex == -1) bodyIndex = engine::Random::Range(0, static_cast<int>(bodys.size()));
    Show(hairs, hairIndex, "hair");
    Show(bodys, bodyIndex, "body");
}

void PlayerSkinController::Show(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& list, int index,
                                const char* what) {
    // Hiding comes first, or it would switch the chosen mesh off again.
    for (const auto& mesh : list) SetShown(mesh.Get(), false);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        // A template with no variants or an index outside its list shows none rather than
        // reading past the list.
        engine::Debug::LogError(std::string("PlayerSkinController: no ") + what + " " +
                                    std::to_string(index) + " among " + std::to_string(list.size()),
                                GetGameObject());
        return;
    }
    SetShown(list[static_cast<size_t>(index)].Get(), true);
}
