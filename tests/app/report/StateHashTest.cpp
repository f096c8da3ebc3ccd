// The state hash: the same world hashes the same, and every part it covers moves it.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/StateHash.h"
#include "content/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "save/SLS.h"

namespace {

// One run without a change gives the reference hash, then each case builds its own world, which
// must first reach that same hash and then leave it through its single change. A difference can
// thus be put down to the case alone.
TEST(StateHash, TheSameStateHashesTheSameAndEachCoveredPartChangesIt) {
    // What is changed, and how. Each change is made to a world of its own.
    struct Case {
        const char* what;
        // Receives the object at the end of the walk in hashAfter; the save record case ignores it
        // and changes the global record instead.
        std::function<void(engine::GameObject&)> change;
    };
    const Case cases[] = {
        {"a name", [](engine::GameObject& o) { o.SetName(o.Name() + "x"); }},
        {"the active flag", [](engine::GameObject& o) { o.SetActive(!o.ActiveSelf()); }},
        {"a position",
         [](engine::GameObject& o) {
             // Added to the current position, so the value differs wherever the object stands.
             o.GetTransform()->SetLocalPosition(o.GetTransform()->LocalPosition() +
                                                engine::Vec3(0, 0, 0.01f));
         }},
        {"a rotation",
         [](engine::GameObject& o) {
             o.GetTransform()->SetLocalEulerAngles(o.GetTransform()->LocalEulerAngles() +
                                                   engine::Vec3(0, 1, 0));
         }},
        {"a scale", [](engine::GameObject& o) { o.GetTransform()->SetLocalScale(engine::Vec3(2)); }},
        {"the save record",
         [](engine::GameObject&) { SLS::Data().Game.Coins.SetValue(SLS::Data().Game.Coins.Value() + 1); }},
    };
    engine::Debug::SetEchoLevel(static_cast<int>(engine::LogLevel::Error) + 1);
    auto hashAfter = [](const std::function<void(engine::GameObject&)>& change) {
        engine::World world;
        world.SetPrefs(std::make_unique<engine::PrefsStore>());
        // A fixed seed keeps random draws the same in every world; otherwise the hashes before the
        // change could not be compared across cases.
        world.Rng().Seed(1);
        EXPECT_TRUE(content::RegisterScenes(world.Scenes(), RINGRUN_CONTENT_DIR).empty());
        world.Scenes().LoadNow(0);
        // Thirty fixed steps of 1/60 s, half a second of game time whatever the machine's speed.
        for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60.0f);
        const std::string before = app::StateHash(world);
        EXPECT_EQ(app::StateHash(world), before) << "hashing changed nothing";
        // A null change arrives as an empty std::function, which would throw if called.
        if (change) {
            // A child deep in the hierarchy, so the walk is shown to reach it.
            engine::Transform* t =
                world.Scenes().LoadedScenes().front()->RootObjects().front()->GetTransform();
            while (!t->Children().empty()) t = t->Children().back();
            change(*t->GetGameObject());
        }
        // No tick runs between the change and this second hash, so nothing else can move it.
        return std::pair(before, app::StateHash(world));
    };
    const auto [reference, same] = hashAfter(nullptr);
    EXPECT_EQ(same, reference);
    for (const Case& c : cases) {
        const auto [before, after] = hashAfter(c.change);
        EXPECT_EQ(before, reference) << c.what << ": a second world started in another state";
        EXPECT_NE(after, before) << c.what << " did not change the hash";
    }
}

}  // namespace
