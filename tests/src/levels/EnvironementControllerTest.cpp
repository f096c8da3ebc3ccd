// The environment controller: environments over new level numbers, and the character spawn.
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/Template.h"
#include "engine/render/RenderSettings.h"
#include "levels/EnvironementController.h"
#include "levels/LevelsController.h"
#include "levels/PrefabLevelsProvider.h"

namespace {

using engine::GameObject;

// Each test starts with a level already running: SetUp builds the scene, wires the controller and
// steps two frames. The tests then change levels through GameC alone and read the outcome from the
// environment index, from the objects left active and from the active RenderSettings.
class Environments : public ::testing::Test {
protected:
    void SetUp() override { Boot("{}"); }

    // The preferences go in before the scene is built, because the level the game starts with
    // comes from the save record.
    void Boot(const std::string& prefs) {
        w.SetPrefsJson(prefs);
        // Everything the controller refers to is assigned inside the scene build, so its lists and
        // references are filled before the first frame runs.
        BuildCore(w, [&] {
            auto* holder = w.Create("Levels");
            holder->AddComponent<CustomLevelsProvider>();
            holder->AddComponent<LevelsController>();
            environment = w.Create("Environment")->AddComponent<EnvironementController>();
            buildings = w.Create("Buildings");
            fogPlane = w.Create("FogPlane");
            environment->buildings = buildings->GetTransform();
            environment->fogPlane = fogPlane->GetTransform();
            for (int i = 0; i < 2; ++i) {
                waters.push_back(w.Create("Water" + std::to_string(i)));
                environment->waters.emplace_back(waters.back()->GetTransform());
            }
            sky = std::make_shared<engine::Material>();
            // The flag picks buildings (true) or the fog plane (false), and the last number is the
            // index of the one water to show. The first row therefore shows Buildings and Water0,
            // the second FogPlane and Water1.
            environment->EnvironementStates = {
                {true, {1, 0, 0, 1}, 0.01f, sky, 0},
                {false, {0, 1, 0, 1}, 0.02f, nullptr, 1},
                {true, {0, 0, 1, 1}, 0.03f, nullptr, -1},
            };
            // The number in the name lets a spawned character be matched with the index the
            // controller reports.
            for (int i = 0; i < 3; ++i) {
                GameObject* character = engine::CreateTemplate("Character" + std::to_string(i));
                environment->PlayerPrefabs.emplace_back(character);
            }
        });
        w.Step(2);  // started, level of the save begun
    }

    int Environment() const { return environment->CurrentEnvironementIndex(); }
    // Names come in a fixed order, each followed by a space, so expected strings end in a space.
    // Boot must have run first, since two waters are read by index.
    std::string Shown() const {
        std::string shown;
        for (GameObject* o : {buildings, fogPlane, waters[0], waters[1]}) {
            if (o->ActiveSelf()) shown += o->Name() + " ";
        }
        return shown;
    }

    TestWorld w;
    EnvironementController* environment = nullptr;
    GameObject* buildings = nullptr;
    GameObject* fogPlane = nullptr;
    std::vector<GameObject*> waters;
    std::shared_ptr<engine::Material> sky;
};

TEST_F(Environments, EachNewLevelNumberGetsTheNextEnvironmentAndARestartKeepsIt) {
    EXPECT_EQ(Environment(), 0);
    EXPECT_EQ(Shown(), "Buildings Water0 ");
    EXPECT_FLOAT_EQ(engine::RenderSettings::Active().fogDensity, 0.01f);
    EXPECT_EQ(engine::RenderSettings::Active().skybox, sky);

    // A restart keeps the level number, so the index must not move.
    GameC::Instance()->RestartLevel();
    EXPECT_EQ(Environment(), 0);

    GameC::Instance()->NextLevel();
    EXPECT_EQ(Environment(), 1);
    EXPECT_EQ(Shown(), "FogPlane Water1 ");
    EXPECT_EQ(engine::RenderSettings::Active().fogColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(engine::RenderSettings::Active().skybox, sky) << "no sky of its own keeps the last one";

    GameC::Instance()->NextLevel();
    EXPECT_EQ(Environment(), 2);
    EXPECT_EQ(Shown(), "Buildings ") << "water -1 hides them all";
    // With three states the index goes 0, 1, 2 and back to 0.
    GameC::Instance()->NextLevel();
    EXPECT_EQ(Environment(), 0) << "the fourth new number wraps around";
}

TEST(EnvironmentsFromAStoredLevel, TheFirstLevelAfterLaunchGetsTheFirstEnvironment) {
    TestWorld w;
    // The value of Data is itself JSON stored as a string, hence the escaped quotes.
    w.SetPrefsJson(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":9}}}"})");
    EnvironementController* environment = nullptr;
    BuildCore(w, [&] {
        auto* holder = w.Create("Levels");
        holder->AddComponent<CustomLevelsProvider>();
        holder->AddComponent<LevelsController>();
        environment = w.Create("Environment")->AddComponent<EnvironementController>();
        // Two states make the stored number tell: 9 % 2 would give 1, yet 0 is expected, so the
        // index counts new levels since launch and not the level number itself.
        environment->EnvironementStates = {{}, {}};
    });
    w.Step(2);
    EXPECT_EQ(environment->CurrentEnvironementIndex(), 0);
    GameC::Instance()->NextLevel();
    EXPECT_EQ(environment->CurrentEnvironementIndex(), 1);
}

TEST_F(Environments, EveryLoadedLevelSpawnsACharacterFromTheTemplates) {
    ASSERT_TRUE(environment->player);
    engine::Ref<GameObject> first = environment->player;
    // The expected name is built from the reported index, so the check holds whichever template
    // was picked.
    EXPECT_EQ(first->Name(), "Character" + std::to_string(environment->CurrentPlayerIndex()));
    EXPECT_EQ(first->GetTransform()->Position(), engine::Vec3(0));
    EXPECT_EQ(first->GetScene(), w.World().Scenes().ActiveScene());

    GameC::Instance()->RestartLevel();
    // A null player would also differ from the first one, so its presence is asserted before the
    // comparison.
    ASSERT_TRUE(environment->player);
    EXPECT_NE(environment->player.Get(), first.Get()) << "a restart spawns a new character";
}

TEST_F(Environments, NoSpawnWhenSwitchedOff) {
    // SetUp has already begun a level, so the switch can only affect the restart below.
    environment->isPlayerSpawn = false;
    environment->SetCurrentPlayerIndex(2);
    // Taken after the index is set, so the comparison covers the restart alone.
    engine::Ref<GameObject> before = environment->player;
    GameC::Instance()->RestartLevel();
    EXPECT_EQ(environment->player.Get(), before.Get());
    EXPECT_EQ(environment->CurrentPlayerIndex(), 2);
}

}  // namespace
