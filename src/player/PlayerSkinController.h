// PlayerSkinController: chooses a character's look when it starts: one hair mesh out of
// several and one body mesh out of several, all already in the character's template. An
// index left at -1 is drawn from the shared random generator (hair first, then body); an
// index set in the template is used as it is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"

class PlayerSkinController : public engine::Behaviour {
public:
    // Editor-set: the hair variants; must not be empty.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> hairs;
    // Editor-set: the body variants; must not be empty.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> bodys;
    // Editor-set: the chosen hair; -1 chooses at random at start.
    int hairIndex = -1;
    // Editor-set: the chosen body; -1 chooses at random at start.
    int bodyIndex = -1;

    // The meshes in use; nullptr while the index names no entry of its list (a random choice
    // is made only at start, so before it a -1 index gives nullptr).
    engine::SkinnedMeshRenderer* CurrentHairMesh() const { return At(hairs, hairIndex); }
    engine::SkinnedMeshRenderer* CurrentBodyMesh() const { return At(bodys, bodyIndex); }

    // Makes the choice and shows only the chosen meshes.
    void Start() override;

private:
    static engine::SkinnedMeshRenderer* At(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& list,
                                           int index);
    // Hides every entry, then shows the chosen one.
    void Show(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& list, int index, const char* what);
};
