#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveWorld.h"
#include "engine/core/World.h"
#include "save/SLS.h"

namespace {

// One write of the record: the game time of the frame it happened in and the coins it held.
struct Write {
    double time;
    int coins;
};

// Runs a SaveWorld frame by frame and notes each write of the record as it happens.
class Timeline {
public:
    explicit Timeline(SaveWorld& s) : s_(s) {}

    // Steps frames until `seconds` of game time; after each frame `afterFrame(frame index)`
    // may change the record, then the writes made in that frame are noted.
    void RunTo(double seconds, const std::function<void(int)>& afterFrame = {}) {
        while (s_.w.Frame() < 0 || s_.w.Now() + 1e-9 < seconds) {
            s_.w.Step();
            if (afterFrame) afterFrame(s_.w.Frame());
            Note();
        }
    }
    void Note() {
        for (; seen_ < s_.Writes().size(); ++seen_) {
            writes.push_back({s_.w.Now(), SaveWorld::CoinsIn(s_.DataOfWrite(seen_))});
        }
    }

    std::vector<Write> writes;

private:
    SaveWorld& s_;
    size_t seen_ = 0;
};

// Times may differ by a frame or two: the cool-down sums float frame times.
void ExpectWrites(const std::vector<Write>& actual, const std::vector<Write>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("write " + std::to_string(i));
        EXPECT_NEAR(actual[i].time, expected[i].time, 2.5 / 60);
        EXPECT_EQ(actual[i].coins, expected[i].coins);
    }
}

TEST(SaveLoadSystem, FirstRunStartsFromANewRecordAndWritesNothingUntilASave) {
    SaveWorld s;
    SaveLoadSystem* system = s.AddSystem();
    EXPECT_EQ(SaveLoadSystem::Instance(), system);
    ASSERT_TRUE(system->Data());
    EXPECT_EQ(&SLS::Data(), system->Data());
    EXPECT_EQ(system->Data()->ToJson(), kNewRecord);
    EXPECT_EQ(system->GetGameObject()->GetScene(), s.w.World().Scenes().PersistentScene());

    s.w.Simulate(2);
    EXPECT_TRUE(s.Writes().empty());
    EXPECT_FALSE(s.Prefs().HasKey("Data"));

    SLS::Save();
    EXPECT_EQ(s.Stored(), kNewRecord);
    EXPECT_EQ(SaveWorld::Warnings(), 0u);
}

TEST(SaveLoadSystem, StoredRecordLoadsWithoutBeingWrittenBack) {
    const std::string level7 =
        R"({"Game":{"Level":{"Value":7},"Coins":{"Value":40},"TutorialShown":{"Value":false}},)"
        R"("Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":true}},)"
        R"("TutorialData":{"Passed":{"Value":[0]}}})";
    SaveWorld s(SaveWorld::PrefsWithRecord(level7));
    s.w.BuildScene([&] { s.AddSystem(); });
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 7);
    EXPECT_EQ(SLS::Data().ToJson(), level7);

    s.w.Simulate(2);
    EXPECT_TRUE(s.Writes().empty());
    EXPECT_EQ(SaveLoadSystem::Instance()->delay, 0);
    EXPECT_EQ(SaveWorld::Warnings(), 0u);
}

TEST(SaveLoadSystem, BurstOfChangesIsWrittenAtOnceAndOnceMoreAfterTheCoolDown) {
    SaveWorld s;
    s.AddSystem();
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    Timeline t(s);
    t.RunTo(3, [&](int frame) {
        if (frame == 0) coins.SetValue(1);   // 0 s
        if (frame == 18) coins.SetValue(2);  // 0.3 s
        if (frame == 36) coins.SetValue(3);  // 0.6 s
    });
    ExpectWrites(t.writes, {{0, 1}, {1.0, 3}});
}

TEST(SaveLoadSystem, SingleChangeIsWrittenOnceAndTheNextQuietChangeAtOnce) {
    SaveWorld s;
    SaveLoadSystem* system = s.AddSystem();
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    Timeline t(s);
    t.RunTo(3, [&](int frame) {
        if (frame == 0) coins.SetValue(10);
    });
    EXPECT_EQ(system->delay, 0);
    EXPECT_FALSE(system->needSave);
    coins.SetValue(11);
    t.Note();
    ExpectWrites(t.writes, {{0, 10}, {3, 11}});
}

// An immediate save during a cool-down writes at once and starts a second routine on the
// same countdown, which then falls twice as fast until the routines end.
TEST(SaveLoadSystem, ImmediateSaveDuringACoolDownSharesTheCountdown) {
    SaveWorld s;
    s.AddSystem();
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    Timeline t(s);
    t.RunTo(3, [&](int frame) {
        if (frame == 0) coins.SetValue(1);   // written at once; cool-down until 1 s
        if (frame == 12) SLS::Save();        // 0.2 s: written; the countdown restarts at 1
        if (frame == 18) coins.SetValue(2);  // 0.3 s: pending
        if (frame == 54) coins.SetValue(3);  // 0.9 s: pending
    });
    // Two routines count down from 0.2 s, so that cool-down ends at 0.7 s; its write starts
    // one more routine beside the remaining one, so the next ends at 1.2 s, and the one after
    // that, with nothing pending, at 1.7 s.
    ExpectWrites(t.writes, {{0, 1}, {0.2, 1}, {0.7, 2}, {1.2, 3}});
}

// A save pending during a cool-down is written when the application goes to the background,
// quits, or the save-load system goes away, and the cool-down then ends without writing.
TEST(SaveLoadSystem, PendingSaveIsWrittenAtPauseQuitAndDestroy) {
    struct Case {
        const char* name;
        bool pending;  // coins change again during the cool-down
        std::function<void(SaveWorld&, SaveLoadSystem*)> event;
        std::vector<Write> expected;
    };
    const Case cases[] = {
        {"pause",
         true,
         [](SaveWorld& s, SaveLoadSystem*) { s.w.World().SendApplicationPause(true); },
         {{0, 1}, {0.3, 2}}},
        {"quit",
         true,
         [](SaveWorld& s, SaveLoadSystem*) { s.w.World().SendApplicationQuit(); },
         {{0, 1}, {0.3, 2}}},
        {"destroy",
         true,
         [](SaveWorld& s, SaveLoadSystem* system) {
             engine::Destroy(system->GetGameObject());
             s.w.Step();
         },
         {{0, 1}, {0.3, 2}}},
        {"resume: nothing to do",
         true,
         [](SaveWorld& s, SaveLoadSystem*) { s.w.World().SendApplicationPause(false); },
         {{0, 1}, {1.0, 2}}},
        {"pause with nothing pending",
         false,
         [](SaveWorld& s, SaveLoadSystem*) { s.w.World().SendApplicationPause(true); },
         {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveWorld s;
        SaveLoadSystem* system = s.AddSystem();
        StoredValue<int>& coins = system->Data()->Game.Coins;
        Timeline t(s);
        t.RunTo(0.3, [&](int frame) {
            if (frame == 0) coins.SetValue(1);
        });
        if (c.pending) coins.SetValue(2);
        c.event(s, system);
        t.Note();
        t.RunTo(3);
        ExpectWrites(t.writes, c.expected);
    }
}

// Stored text that cannot be read is kept under another key with one warning; the game
// starts from a new record, written at its first change.
TEST(SaveLoadSystem, UnreadableTextIsKeptAsideWithOneWarning) {
    struct Case {
        const char* name;
        std::string prefs;
        std::string keptKey;
        std::string keptText;
    };
    const Case cases[] = {
        {"not JSON", SaveWorld::PrefsWithRecord("not json"), "Data.unreadable", "not json"},
        {"cut short", SaveWorld::PrefsWithRecord(R"({"Game":{"Level":)"), "Data.unreadable",
         R"({"Game":{"Level":)"},
        {"not an object", SaveWorld::PrefsWithRecord("[3,4]"), "Data.unreadable", "[3,4]"},
        {"not text", R"({"Data":{"Game":1}})", "Data.unreadable", R"({"Game":1})"},
        {"the key is taken", R"({"Data":"bad","Data.unreadable":"older"})", "Data.unreadable-2", "bad"},
        {"already kept from an earlier start",
         R"({"Data":"bad","Data.unreadable":"older","Data.unreadable-2":"bad"})", "Data.unreadable-2", "bad"},
        // Empty text gives a new record as a first run does, but it is said and kept.
        {"empty text", R"({"Data":""})", "Data.unreadable", ""},
        {"nested 60,000 deep", SaveWorld::PrefsWithRecord(std::string(60000, '[') + std::string(60000, ']')),
         "Data.unreadable", std::string(60000, '[') + std::string(60000, ']')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveWorld s(c.prefs);
        const nlohmann::json before = s.Prefs().Content();
        s.AddSystem();

        EXPECT_EQ(SLS::Data().ToJson(), kNewRecord);
        EXPECT_TRUE(s.Prefs().HasKey(c.keptKey));
        EXPECT_EQ(s.Prefs().GetString(c.keptKey), c.keptText);
        for (const auto& [key, value] : before.items()) {
            if (key == "Data") continue;
            EXPECT_EQ(s.Prefs().Content().value(key, nlohmann::json()), value) << key;
        }
        EXPECT_FALSE(s.Prefs().HasKey("Data.unreadable-3"));
        ASSERT_EQ(SaveWorld::Warnings(), 1u);
        const std::string& warning = engine::Debug::Entries().back().text;
        EXPECT_NE(warning.find("\"" + c.keptKey + "\""), std::string::npos) << warning;

        // Nothing is written back until the first change.
        s.w.Simulate(1.5);
        EXPECT_EQ(s.Prefs().Content().at("Data"), before.at("Data"));
        SLS::Data().Game.Coins.SetValue(3);
        EXPECT_EQ(SaveWorld::CoinsIn(s.Stored()), 3);
        EXPECT_EQ(SaveWorld::Warnings(), 1u);
    }
}

TEST(SaveLoadSystem, ValuesOfTheWrongTypeLoadTheRestAndKeepTheText) {
    const std::string text = R"({"Game":{"Level":{"Value":"7"},"Coins":{"Value":20}}})";
    SaveWorld s(SaveWorld::PrefsWithRecord(text));
    s.AddSystem();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 20);
    EXPECT_EQ(s.Prefs().GetString("Data.unreadable"), text);
    EXPECT_EQ(s.Stored(), text);
    ASSERT_EQ(SaveWorld::Warnings(), 1u);
    EXPECT_NE(engine::Debug::Entries().back().text.find("Game.Level.Value"), std::string::npos);
}

TEST(SaveLoadSystem, ALevelBelowZeroLoadsAsZeroWithAWarningAndTheTextKept) {
    const std::string text = R"({"Game":{"Level":{"Value":-1},"Coins":{"Value":20}}})";
    SaveWorld s(SaveWorld::PrefsWithRecord(text));
    s.AddSystem();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 20);
    EXPECT_EQ(s.Prefs().GetString("Data.unreadable"), text);
    ASSERT_EQ(SaveWorld::Warnings(), 1u);
    EXPECT_NE(
        engine::Debug::Entries().back().text.find("out of range, clamped (Game.Level.Value -1 (now 0))"),
        std::string::npos)
        << engine::Debug::Entries().back().text;
}

TEST(SaveLoadSystem, FirstSystemStaysTheInstanceUntilItIsDestroyed) {
    SaveWorld s(R"({"Data":"bad"})");
    SaveLoadSystem* first = s.AddSystem("First");
    SaveLoadSystem* second = s.AddSystem("Second");
    EXPECT_EQ(SaveLoadSystem::Instance(), first);
    EXPECT_EQ(&SLS::Data(), first->Data());
    EXPECT_NE(second->Data(), first->Data());
    EXPECT_EQ(SaveWorld::Warnings(), 1u);  // the bad text is kept aside once

    // The cells of the second copy still ask the instance, which writes its own record.
    second->Data()->Game.Coins.SetValue(9);
    EXPECT_EQ(s.Stored(), kNewRecord);

    engine::Destroy(first->GetGameObject());
    s.w.Step();
    EXPECT_EQ(SaveLoadSystem::Instance(), nullptr);
    SaveLoadSystem* third = s.AddSystem("Third");
    EXPECT_EQ(SaveLoadSystem::Instance(), third);
}

}  // namespace
