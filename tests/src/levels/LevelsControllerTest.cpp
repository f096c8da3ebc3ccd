// The level controller: wrapping, the order of its events, and a missing provider.
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "levels/LevelsController.h"
#include "levels/PrefabLevelsProvider.h"

namespace {

// A provider with a fixed number of levels that notes what it is asked for and reports at once.
struct FakeProvider : engine::Behaviour, ILevelProvider {
    int count = 0;
    std::vector<int> asked;
    Timeline* timeline = nullptr;
    int LevelsCount() const override { return count; }
    // The number is noted before the event goes out, so a handler already finds it in the list.
    // The event is raised before this call returns, which is the tightest timing a controller has
    // to cope with.
    void LoadLevel(int number) override {
        asked.push_back(number);
        if (timeline) timeline->Note("provider " + std::to_string(number));
        OnLevelLoaded.Raise();
    }
    // A reload leaves no entry, so the list holds LoadLevel calls only.
    void Reload() override { OnLevelLoaded.Raise(); }
};

TEST(LevelsController, WrapsTheStoredLevelOntoTheProvidersLevels) {
    struct Case {
        int levels;
        int stored;
        int loaded;
    };
    // The expected number is the remainder of stored by levels: 47 % 20 is 7, 9 % 1 is 0 and -3 %
    // 20 is -3. With 0 levels there is no remainder to take.
    const Case cases[] = {
        {20, 0, 0},   {20, 19, 19}, {20, 20, 0},
        {20, 47, 7},  {1, 0, 0},    {1, 9, 0},  // one level: always that one
        {0, 5, 5},                              // a provider without levels gets the number unchanged
        {20, -3, -3},                           // truncating division keeps the sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, stored " << c.stored);
        // A new world for each case gives a new provider with an empty list.
        TestWorld w;
        FakeProvider* provider = nullptr;
        LevelsController* controller = nullptr;
        BuildCore(w, [&] {
            auto* holder = w.Create("Levels");
            provider = holder->AddComponent<FakeProvider>();
            provider->count = c.levels;
            controller = holder->AddComponent<LevelsController>();
        });
        // No frame has been stepped, so the game controller has not started its own level and this
        // call is the only one noted.
        controller->LoadLevel(c.stored);
        EXPECT_EQ(provider->asked, std::vector<int>{c.loaded});
    }
}

TEST(LevelsController, LoadingStartAlwaysComesBeforeLoadedEvenWhenTheProviderReportsAtOnce) {
    TestWorld w;
    Timeline timeline;
    LevelsController* controller = nullptr;
    BuildCore(w, [&] {
        auto* holder = w.Create("Levels");
        holder->AddComponent<CustomLevelsProvider>();
        controller = holder->AddComponent<LevelsController>();
    });
    // Both listeners are added after the build but before the first frame, so the start of the
    // first level is caught too.
    controller->OnLevelLoadingStart.Add([&] { timeline.Note("loading"); });
    controller->OnLevelLoaded.Add([&] { timeline.Note("loaded"); });
    w.Step(2);                    // the game controller starts level 0 in frame 1
    controller->LoadLevel(1000);  // the custom provider reports ready for any number
    // Frames count from 0, so after two steps the counter stands at 1. The direct call is made
    // before another step, which gives its pair the same number as the pair of the first level.
    EXPECT_EQ(timeline.lines, (std::vector<std::string>{"loading 1", "loaded 1", "loading 1", "loaded 1"}));
}

TEST(LevelsController, TheGameControllersLevelStartLoadsTheLevel) {
    TestWorld w;
    w.SetPrefsJson(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":12}}}"})");
    FakeProvider* provider = nullptr;
    BuildCore(w, [&] {
        auto* holder = w.Create("Levels");
        provider = holder->AddComponent<FakeProvider>();
        provider->count = 5;
        holder->AddComponent<LevelsController>();
    });
    w.Step(2);
    // The stored 12 on 5 levels gives 12 % 5 = 2. The single entry also shows that two frames ask
    // for the level only once.
    EXPECT_EQ(provider->asked, std::vector<int>{2});
}

TEST(LevelsController, WithoutAProviderItWarnsOnceAndNeverReportsALevel) {
    TestWorld w;
    LevelsController* controller = nullptr;
    BuildCore(w, [&] { controller = w.Create("Levels")->AddComponent<LevelsController>(); });
    int loading = 0, loaded = 0;
    controller->OnLevelLoadingStart.Add([&] { ++loading; });
    controller->OnLevelLoaded.Add([&] { ++loaded; });
    // Three frames leave room for a repeated warning or a late loaded event to show up.
    w.Step(3);
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(controller->LevelsCount(), 0);
    // Asserted, because the next line reads the last log entry and there must be one.
    ASSERT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
    const engine::LogEntry& warning = engine::Debug::Entries().back();
    // The Russian text says that no provider is chosen; it is compared in full.
    EXPECT_EQ(warning.text, "Провайдер не выбран! Так это не работает");
    // The context is the name of the object that holds the controller.
    EXPECT_EQ(warning.context, "Levels");
}

}  // namespace
