// The character's look: one hair and one body shown, fixed or drawn from the shared generator.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "player/PlayerSkinController.h"

namespace {

using Meshes = std::vector<engine::Ref<engine::SkinnedMeshRenderer>>;

// A character root with `hairs` hair and `bodys` body meshes as children, all shown.
PlayerSkinController* Character(engine::GameObject* root, int hairs, int bodys) {
    auto* skin = root->AddComponent<PlayerSkinController>();
    for (int i = 0; i < hairs; ++i) {
        auto* hair = engine::GameObject::Create("Hair" + std::to_string(i), root->GetTransform());
        skin->hairs.push_back(hair->AddComponent<engine::SkinnedMeshRenderer>());
    }
    for (int i = 0; i < bodys; ++i) {
        auto* body = engine::GameObject::Create("Body" + std::to_string(i), root->GetTransform());
        skin->bodys.push_back(body->AddComponent<engine::SkinnedMeshRenderer>());
    }
    return skin;
}

// Index of the one shown entry, -1 if none, -2 if several.
int Shown(const Meshes& meshes) {
    int shown = -1;
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (!meshes[i]->GetGameObject()->ActiveSelf()) continue;
        shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
}

TEST(PlayerSkinControllerTest, ShowsExactlyTheChosenHairAndBody) {
    // Indices -1 are drawn at start: the hair from [0, hairs), then the body from [0, bodys),
    // from the shared generator seeded with `seed`.
    struct Case {
        int hairs, bodys, hairIndex, bodyIndex;
    };
    const Case cases[] = {
        {1, 1, -1, -1},  // one of each: both 0
        {4, 3, -1, -1},
        {4, 3, 2, -1},  // hair fixed in the template: no draw for it
        {4, 3, 1, 0},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 0; seed < 30; ++seed) {
            SCOPED_TRACE(testing::Message() << c.hairs << " " << c.bodys << " " << c.hairIndex << " "
                                            << c.bodyIndex << " seed " << seed);
            TestWorld w;
            engine::Random::InitState(seed);
            engine::RandomGenerator expected(seed);
            const int hair = c.hairIndex == -1 ? expected.Range(0, c.hairs) : c.hairIndex;
            const int body = c.bodyIndex == -1 ? expected.Range(0, c.bodys) : c.bodyIndex;

            PlayerSkinController* skin = Character(w.Create("Player"), c.hairs, c.bodys);
            skin->hairIndex = c.hairIndex;
            skin->bodyIndex = c.bodyIndex;
            if (c.hairIndex == -1) {
                EXPECT_EQ(skin->CurrentHairMesh(), nullptr);  // not chosen before start
            }
            w.Step();
            ASSERT_EQ(skin->hairIndex, hair);
            ASSERT_EQ(skin->bodyIndex, body);
            EXPECT_EQ(Shown(skin->hairs), hair);
            EXPECT_EQ(Shown(skin->bodys), body);
            EXPECT_EQ(skin->CurrentHairMesh(), skin->hairs[hair].Get());
            EXPECT_EQ(skin->CurrentBodyMesh(), skin->bodys[body].Get());
        }
    }
}

TEST(PlayerSkinControllerTest, EveryVariantComesUpAcrossSpawnsOfOneTemplate) {
    TestWorld w;
    engine::GameObject* character = engine::CreateTemplate("Character");
    Character(character, 3, 3)->hairIndex = 2;
    std::set<int> bodies;
    for (int spawn = 0; spawn < 40; ++spawn) {
        auto* skin = engine::Instantiate(character)->GetComponent<PlayerSkinController>();
        w.Step();
        // The clone shows its own meshes, not the template's.
        ASSERT_TRUE(skin->CurrentHairMesh()->GetTransform()->IsChildOf(skin->GetTransform()));
        EXPECT_EQ(skin->hairIndex, 2);
        EXPECT_EQ(Shown(skin->hairs), 2);
        bodies.insert(skin->bodyIndex);
        engine::Destroy(skin->GetGameObject());
    }
    EXPECT_EQ(bodies, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(character->GetComponent<PlayerSkinController>()->bodyIndex, -1);
}

TEST(PlayerSkinControllerTest, AListWithoutTheChosenEntryShowsNoneOfItAndSaysSo) {
    struct Case {
        int hairs, hairIndex;
    };
    const Case cases[] = {{0, -1}, {3, 3}, {3, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hairs << " " << c.hairIndex);
        TestWorld w;
        PlayerSkinController* skin = Character(w.Create("Player"), c.hairs, 2);
        skin->hairIndex = c.hairIndex;
        skin->bodyIndex = 1;
        w.Step();
        EXPECT_EQ(skin->CurrentHairMesh(), nullptr);
        EXPECT_EQ(Shown(skin->hairs), -1);
        EXPECT_EQ(Shown(skin->bodys), 1);
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error), 1u);
    }
}

}  // namespace
