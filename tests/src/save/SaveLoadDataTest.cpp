/*
 * Checks how a save record turns into JSON text and back. Records are written with ToJson and
 * compared with exact strings, and texts are parsed with FromJson, whose result carries the record
 * or an error, plus lists of the members it ignored or clamped. The parsing tests run tables of
 * rows, and most compare the record written back, so one string covers its members, their order
 * and the initial values. Damage inside a JSON object costs only the affected member, while text
 * that is no object, or is nested too deep, yields no record.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveWorld.h"
#include "save/SaveLoadData.h"

namespace {

// Parses and writes back in one step. A failed parse is recorded with its reason and gives an
// empty string, so the missing record is never dereferenced. ASSERT_TRUE can't be used here
// because it needs a function returning void.
std::string Read(const std::string& text) {
    SaveLoadReadResult read = SaveLoadData::FromJson(text);
    EXPECT_TRUE(read.data) << read.error;
    return read.data ? read.data->ToJson() : std::string();
}

TEST(SaveLoadData, WritesTheFixedTextByteForByte) {
    SaveLoadData fresh;
    EXPECT_EQ(fresh.ToJson(), kNewRecord);

    // Only four members are changed; the others must still be written, with their initial values.
    SaveLoadData played;
    played.Game.Level.SetValue(12);
    played.Game.Coins.SetValue(345);
    played.Settings.SoundEnabled.SetValue(false);
    // Assigns through the reference Value() returns, so the list changes in place, without
    // SetValue.
    played.TutorialData.Passed.Value() = {0, 1};
    EXPECT_EQ(played.ToJson(), kLevel12Record);
}

TEST(SaveLoadData, ReadsBackWhatItWrote) {
    SaveLoadReadResult read = SaveLoadData::FromJson(kLevel12Record);
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_TRUE(read.ignored.empty());
    EXPECT_EQ(read.data->Game.Level.Value(), 12);
    EXPECT_EQ(read.data->Game.Coins.Value(), 345);
    EXPECT_FALSE(read.data->Settings.SoundEnabled.Value());
    EXPECT_TRUE(read.data->Settings.VibrationEnabled.Value());
    EXPECT_EQ(read.data->TutorialData.Passed.Value(), (std::vector<int>{0, 1}));
    // Writing the parsed record again must give the same text, so loading and saving without a
    // change leaves the stored text as it was.
    EXPECT_EQ(read.data->ToJson(), kLevel12Record);
    EXPECT_EQ(Read(kNewRecord), kNewRecord);
}

// Members present replace the initial values; missing ones keep theirs; unknown ones are
// skipped. Each row gives the text stored and the record it must give, as written back.
TEST(SaveLoadData, ReadsPresentMembersAndKeepsInitialValuesForTheRest) {
    struct Case {
        const char* name;
        const char* text;
        const char* record;
    };
    const Case cases[] = {
        {"empty object", "{}", kNewRecord},
        {"no Settings: both switches stay on",
         R"({"Game":{"Level":{"Value":3},"Coins":{"Value":9}},"TutorialData":{"Passed":{"Value":[2]}}})",
         R"({"Game":{"Level":{"Value":3},"Coins":{"Value":9},"TutorialShown":{"Value":false}},)"
         R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
         R"("TutorialData":{"Passed":{"Value":[2]}}})"},
        {"unknown members at every depth",
         R"({"Shop":{"Skin":{"Value":4}},"Game":{"Level":{"Value":4,"Old":1},"Lives":{"Value":3}},)"
         R"("Settings":{"Music":{"Value":false},"VibrationEnabled":{"Value":false}}})",
         R"({"Game":{"Level":{"Value":4},"Coins":{"Value":0},"TutorialShown":{"Value":false}},)"
         R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":false}},)"
         R"("TutorialData":{"Passed":{"Value":[]}}})"},
        {"a cell without Value keeps its initial value", R"({"Settings":{"SoundEnabled":{}}})", kNewRecord},
        {"members in another order, spaces and line breaks, int limits",
         "{ \"TutorialData\": {\"Passed\": {\"Value\": [5, 3, 5]}},\n"
         "  \"Game\": {\"Coins\": {\"Value\": 2147483647}, \"Level\": {\"Value\": 2147483647}} }",
         R"({"Game":{"Level":{"Value":2147483647},"Coins":{"Value":2147483647},"TutorialShown":{"Value":false}},)"
         R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
         R"("TutorialData":{"Passed":{"Value":[5,3,5]}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLoadReadResult read = SaveLoadData::FromJson(c.text);
        // Must stay an ASSERT: the lines below dereference the record. A failure ends the whole
        // test, so later rows don't run.
        ASSERT_TRUE(read.data) << read.error;
        // Unknown members and a cell without its Value are not reported; the list is for members
        // present with the wrong type.
        EXPECT_TRUE(read.ignored.empty());
        // Output order is fixed whatever the input order: the last row stores TutorialData first
        // and gets it back last. The list inside keeps its own order and repeats, so [5,3,5] stays
        // [5,3,5].
        EXPECT_EQ(read.data->ToJson(), c.record);
    }
}

// A member of the wrong type is skipped as if absent, the rest is read, and the skipped
// member is named.
TEST(SaveLoadData, SkipsMembersOfTheWrongTypeOneByOne) {
    struct Case {
        const char* name;
        const char* text;
        const char* record;
        // Dotted paths, each ending at the level where the type was wrong: "Game.Level.Value" for
        // text in the cell, "Game.Level" for a bare number in place of the cell, "Game" for a
        // number in place of the section.
        std::vector<std::string> ignored;
    };
    // Must outlive the table below, whose rows keep only its c_str() pointer.
    const std::string level0Coins5 =
        R"({"Game":{"Level":{"Value":0},"Coins":{"Value":5},"TutorialShown":{"Value":false}},)"
        R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
        R"("TutorialData":{"Passed":{"Value":[]}}})";
    const Case cases[] = {
        {"text for a number",
         R"({"Game":{"Level":{"Value":"12"},"Coins":{"Value":5}}})",
         level0Coins5.c_str(),
         {"Game.Level.Value"}},
        {"a fraction and a number beyond int",
         R"({"Game":{"Level":{"Value":1.5},"Coins":{"Value":99999999999}}})",
         kNewRecord,
         {"Game.Level.Value", "Game.Coins.Value"}},
        {"a bare number for a cell",
         R"({"Game":{"Level":7,"Coins":{"Value":5}}})",
         level0Coins5.c_str(),
         {"Game.Level"}},
        {"a number for a section; the others still read",
         R"({"Game":3,"Settings":{"SoundEnabled":{"Value":false}}})",
         R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"TutorialShown":{"Value":false}},)"
         R"("Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":true}},)"
         R"("TutorialData":{"Passed":{"Value":[]}}})",
         {"Game"}},
        {"numbers and null for switches",
         R"({"Settings":{"SoundEnabled":{"Value":0},"VibrationEnabled":{"Value":null}}})",
         kNewRecord,
         {"Settings.SoundEnabled.Value", "Settings.VibrationEnabled.Value"}},
        {"a list with text in it",
         R"({"TutorialData":{"Passed":{"Value":[1,"x",2]}}})",
         kNewRecord,
         {"TutorialData.Passed.Value"}},
        {"a number for the list",
         R"({"TutorialData":{"Passed":{"Value":3}}})",
         kNewRecord,
         {"TutorialData.Passed.Value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLoadReadResult read = SaveLoadData::FromJson(c.text);
        ASSERT_TRUE(read.data) << read.error;
        EXPECT_EQ(read.data->ToJson(), c.record);
        // Compares order as well as content: with both numbers unusable, Level is expected before
        // Coins.
        EXPECT_EQ(read.ignored, c.ignored);
    }
}

// A level or a balance below 0 would start no level (the main scene would load as one) or
// show a debt: it is read as 0 and named.
TEST(SaveLoadData, ALevelOrBalanceBelowZeroIsReadAsZeroAndNamed) {
    struct Case {
        const char* text;
        int level, coins;
        // Each entry holds the path, the value found and the value used instead, as in
        // "Game.Coins.Value -5 (now 0)".
        std::vector<std::string> clamped;
    };
    // -2147483648 is the lowest int, so it still reads as a number and is clamped, unlike
    // 99999999999 above, which doesn't fit and is ignored. The last row shows that the highest int
    // passes unchanged.
    const Case cases[] = {
        {R"({"Game":{"Level":{"Value":-1},"Coins":{"Value":7}}})", 0, 7, {"Game.Level.Value -1 (now 0)"}},
        {R"({"Game":{"Level":{"Value":-2147483648},"Coins":{"Value":-5}}})",
         0,
         0,
         {"Game.Level.Value -2147483648 (now 0)", "Game.Coins.Value -5 (now 0)"}},
        {R"({"Game":{"Level":{"Value":2147483647},"Coins":{"Value":2147483647}}})",
         2147483647,
         2147483647,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SaveLoadReadResult read = SaveLoadData::FromJson(c.text);
        ASSERT_TRUE(read.data) << read.error;
        EXPECT_EQ(read.data->Game.Level.Value(), c.level);
        EXPECT_EQ(read.data->Game.Coins.Value(), c.coins);
        EXPECT_EQ(read.clamped, c.clamped);
        // A clamped member has the right type, so it appears in its own list and not among the
        // ignored ones.
        EXPECT_TRUE(read.ignored.empty());
    }
}

TEST(SaveLoadData, TextThatIsNotAJsonObjectGivesNoRecordAndAReason) {
    // 60,000 brackets deep would recurse as deep when held and written back.
    const std::string deep = R"({"Game":)" + std::string(60000, '[') + std::string(60000, ']') + "}";
    // "[1,2]", "42", "\"text\"" and "null" are valid JSON but not objects, and "{} {}" has a
    // second value after a complete object. All are refused like broken text.
    const std::string texts[] = {"",      "   ", "not json", "{\"Game\":", "{} {}",
                                 "[1,2]", "42",  "\"text\"", "null",       deep};
    for (const std::string& text : texts) {
        // Shortens the trace, as the deep text is over 120,000 characters long. Position 0 is
        // valid for substr even on the empty text.
        SCOPED_TRACE(text.substr(0, 20));
        SaveLoadReadResult read = SaveLoadData::FromJson(text);
        EXPECT_FALSE(read.data);
        EXPECT_FALSE(read.error.empty());
    }
    // The brackets balance, so the text is well-formed; the exact message shows that depth was the
    // reason for refusing it, not syntax.
    EXPECT_EQ(SaveLoadData::FromJson(deep).error, "nested more than 64 deep");
}

}  // namespace
