/*
 * Checks when a cell of the save record treats an assignment as a change, and what follows from
 * it: first the write to the store, then the change event. A cell on its own is tried first,
 * without any save system. The shared template then runs one cell of each value type through a
 * running SaveWorld, whose log shows each write. The last test changes the list behind the cell's
 * back, where only an explicit save stores the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveWorld.h"
#include "save/SLS.h"
#include "save/StoredValue.h"

namespace {

TEST(StoredValue, StartsWithItsValueAndRaisesOnChangeWithoutASaveLoadSystem) {
    EXPECT_EQ(StoredValue<int>().Value(), 0);
    EXPECT_FALSE(StoredValue<bool>().Value());
    EXPECT_TRUE(StoredValue<std::vector<int>>().Value().empty());
    StoredValue<int> cell(4);
    EXPECT_EQ(cell.Value(), 4);

    std::vector<int> seen;
    cell.OnValueChanged.Add([&](int v) { seen.push_back(v); });
    // Assigning 4 over 4 raises nothing, so the list of seen values ends up holding just the 6.
    cell.SetValue(4);
    cell.SetValue(6);
    EXPECT_EQ(seen, (std::vector<int>{6}));
}

// For one cell of the record in a running game (first run, no cool-down yet): setting the
// value it already counts as having writes nothing and raises nothing; another value is
// written once, and the one event comes after the write with the new value.
template <class T, class Select, class Same>
void CheckOnlyRealChangesSave(const char* name, Select select, Same same, const T& other) {
    SCOPED_TRACE(name);
    SaveWorld s;
    s.AddSystem();
    StoredValue<T>& cell = select(SLS::Data());
    std::vector<T> events;
    std::vector<std::string> storedAtEvent;
    // The handler reads the store while the event is being raised, so the text it captures shows
    // whether the write had already happened.
    cell.OnValueChanged.Add([&](T v) {
        events.push_back(v);
        EXPECT_EQ(cell.Value(), v);
        storedAtEvent.push_back(s.Stored());
    });

    cell.SetValue(same(cell));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(s.Writes().empty());

    cell.SetValue(other);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], other);
    EXPECT_EQ(s.Writes().size(), 1u);
    EXPECT_EQ(storedAtEvent, std::vector<std::string>{SLS::Data().ToJson()});
}

TEST(StoredValue, OnlyARealChangeSavesAndThenRaisesOnce) {
    CheckOnlyRealChangesSave<int>(
        "coins: an equal number is no change", [](SaveLoadData & d) -> auto& { return d.Game.Coins; },
        [](const StoredValue<int>&) { return 0; }, 5);
    CheckOnlyRealChangesSave<bool>(
        "sound: an equal switch is no change",
        [](SaveLoadData & d) -> auto& { return d.Settings.SoundEnabled; },
        [](const StoredValue<bool>&) { return true; }, false);
    // The list starts empty and the new value is empty too, yet it must save: lists are compared
    // by identity, not by content. That is why the same-value function returns a reference to the
    // cell's own list.
    CheckOnlyRealChangesSave<std::vector<int>>(
        "tutorials: the own list is no change, an equal copy is one",
        [](SaveLoadData & d) -> auto& { return d.TutorialData.Passed; },
        [](const StoredValue<std::vector<int>>& c) -> const std::vector<int>& { return c.Value(); },
        std::vector<int>{});
}

TEST(StoredValue, AppendingToTheListInPlaceIsNoChangeUntilAnExplicitSave) {
    SaveWorld s;
    s.AddSystem();
    StoredValue<std::vector<int>>& passed = SLS::Data().TutorialData.Passed;
    int events = 0;
    passed.OnValueChanged.Add([&](const std::vector<int>&) { ++events; });

    // Value() hands out the list itself, so these appends bypass SetValue and the cell cannot
    // notice them.
    passed.Value().push_back(0);
    passed.Value().push_back(1);
    s.w.Simulate(2);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(s.Writes().empty());

    SLS::Save();
    EXPECT_EQ(events, 0);
    ASSERT_EQ(s.Writes().size(), 1u);
    EXPECT_EQ(s.DataOfWrite(0),
              R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"TutorialShown":{"Value":false}},)"
              R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
              R"("TutorialData":{"Passed":{"Value":[0,1]}}})");
}

}  // namespace
