// Reading level files: what is accepted, and every way a file is refused with its path and
// reason.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "content/LevelFile.h"
#include "content/LevelLayout.h"
#include "content/Levels.h"

namespace {

using content::LevelError;
using content::LevelLoad;
using nlohmann::json;

// Built once on the first call and shared by the tests that go through Load. These kinds hold the
// marker alone, so a document that places a ring is refused here as an unknown kind, which one of
// the broken cases counts on.
const content::LevelObjectKinds& Kinds() {
    static const content::LevelObjectKinds kinds = leveltest::MarkerKinds();
    return kinds;
}

// The name given here comes back as the file of each error and as the start of its message, so the
// expected messages below depend on it being test.json.
LevelLoad Load(const std::string& text) {
    return content::LoadLevelText(text, "test.json", Kinds());
}
// Writes the document out as text first, so a level built in memory goes through the same parser
// as a file. The text is compact and has an object's members sorted by name, which two tests below
// have to allow for.
LevelLoad Load(const json& document) {
    return Load(document.dump());
}

// Puts each message on an indented line of its own, for the text of a failed check. With no errors
// the result is empty.
std::string Describe(const std::vector<LevelError>& errors) {
    std::string text;
    for (const LevelError& e : errors) text += "\n  " + e.Message();
    return text;
}

TEST(LevelFile, TheShippedLevelsAllLoadAndRiseInDifficulty) {
    const content::LevelFolderLoad load =
        content::LoadLevelFolder(content::LevelsFolder(RINGRUN_CONTENT_DIR));
    ASSERT_TRUE(load.Ok()) << Describe(load.errors);
    // This has to be an ASSERT: the lines below index levels[0], so the test must stop here if too
    // few levels came back.
    ASSERT_GE(load.levels.size(), 4u);
    // A file that was counted but gave no level would make the two numbers differ.
    EXPECT_EQ(load.fileCount, static_cast<int>(load.levels.size()));

    // The first level is one walk straight ahead; then corners alone, a bridge alone, both.
    auto count = [](const content::LevelDefinition& level, content::PieceType type) {
        int n = 0;
        for (const auto& piece : level.track) n += piece.type == type;
        return n;
    };
    using content::PieceType;
    EXPECT_EQ(load.levels[0].track.size(), 1u);
    // Nothing to dodge on it, only things to pick up and the multiplier zones at the end.
    EXPECT_FALSE(load.levels[0].objects.empty());
    for (const auto& object : load.levels[0].objects) {
        EXPECT_TRUE(object.kind == "ring" || object.kind == "diamond" || object.kind == "multiplier")
            << object.kind;
    }
    // No level can set more than one of these flags, as the conditions exclude each other, so all
    // three being set proves that at least three different levels cover them.
    bool cornersOnly = false, bridgesOnly = false, both = false;
    for (const auto& level : load.levels) {
        // Two corners are the least a bent track can have: one alone leaves it heading +x or -x,
        // and the finish must be entered heading +z. Asking for two therefore passes over no valid
        // level that has corners.
        const int corners = count(level, PieceType::Corner), bridges = count(level, PieceType::Bridge);
        cornersOnly |= corners >= 2 && bridges == 0;
        bridgesOnly |= bridges >= 1 && corners == 0;
        both |= bridges >= 1 && corners >= 2;
    }
    EXPECT_TRUE(cornersOnly && bridgesOnly && both);
}

TEST(LevelFile, TheCompleteExampleForDesignersLoadsAndLiesWhereItsTextSays) {
    // If the file cannot be opened, the text stays empty, the search for the fence finds nothing
    // and the ASSERT below ends the test.
    std::ifstream in(content::LevelsFolder(RINGRUN_CONTENT_DIR) / "README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    // Searches from the end, so the last json block of the README is the one tested. A block added
    // after the complete example would be taken in its place.
    const size_t start = text.rfind("```json\n");
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its line break is 8 characters long. The search starts after it,
    // since from start itself it would find the opening fence again; the same 8 is taken off the
    // length below, so that only the text between the fences is parsed.
    const size_t end = text.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    // No kinds are passed, so the loader's default ones apply here and not the marker kinds of the
    // other tests.
    const LevelLoad load = content::LoadLevelText(text.substr(start + 8, end - start - 8), "README.md");
    ASSERT_TRUE(load.level) << Describe(load.errors);
    const content::TrackLayout layout = content::LayOutTrack(load.level->track, load.level->finish);
    // These coordinates repeat what the README says about its example, so a change to the example
    // or its text has to be made here as well.
    EXPECT_FLOAT_EQ(layout.pieces[2].entry.x, 2);
    EXPECT_FLOAT_EQ(layout.pieces[2].entry.z, 14);
    EXPECT_FLOAT_EQ(layout.pieces[6].entry.x, 22.5f);
    EXPECT_FLOAT_EQ(layout.pieces[6].entry.z, 16.5f);
    EXPECT_FLOAT_EQ(layout.finish.entry.z, 26.5f);
}

TEST(LevelFile, AValidLevelGivesItsDefinitionWithTheDefaultsFilledIn) {
    json doc = leveltest::BaseLevel();
    // The first marker gives all its members, the second leaves out side and label. The checks at
    // the end rely on that: the second must come back with side 0 and label "none".
    doc["objects"] = json::parse(R"([
        {"kind": "marker", "piece": 3, "at": 2, "side": 0.3, "size": 2, "label": "a"},
        {"kind": "marker", "piece": "finish", "at": 5, "size": 0.5}
    ])");
    const LevelLoad load = Load(doc);
    ASSERT_TRUE(load.level) << Describe(load.errors);
    EXPECT_TRUE(load.errors.empty());
    const content::LevelDefinition& level = *load.level;
    EXPECT_EQ(level.file, "test.json");
    EXPECT_EQ(level.name, "Test");
    ASSERT_EQ(level.track.size(), 6u);
    EXPECT_EQ(level.track[1].type, content::PieceType::Corner);
    EXPECT_EQ(level.track[1].turn, content::Turn::Right);
    EXPECT_FLOAT_EQ(level.track[1].width, content::kDefaultCornerWidth);
    // The lane width set at a corner also rules the pieces after it: the broken case with
    // laneWidth 5 on this corner is reported at the width of track[2].
    EXPECT_FLOAT_EQ(level.track[1].laneWidth, content::kSpawnLaneWidth);
    EXPECT_EQ(level.track[3].type, content::PieceType::Bridge);
    EXPECT_FLOAT_EQ(level.track[3].offset, 0.5f);
    EXPECT_EQ(level.track[4].turn, content::Turn::Left);
    EXPECT_FLOAT_EQ(level.fall.depth, 3);
    EXPECT_FLOAT_EQ(level.fall.margin, content::kDefaultFallMargin);
    EXPECT_FLOAT_EQ(level.finish.center, content::kDefaultFinishCenter);

    ASSERT_EQ(level.objects.size(), 2u);
    EXPECT_EQ(level.objects[0].kind, "marker");
    EXPECT_EQ(level.objects[0].piece, 3);
    EXPECT_FLOAT_EQ(level.objects[0].at, 2);
    EXPECT_FLOAT_EQ(level.objects[0].side, 0.3f);
    // Holds the members that belong to the kind, without kind, piece, at and side, which have
    // fields of their own. The size was written as 2 and is compared with 2.0; json compares
    // numbers by value, so the two are equal.
    EXPECT_EQ(level.objects[0].values, json::parse(R"({"size": 2.0, "label": "a"})"));
    // The piece member takes an index or the word "finish", and OnFinish is how a caller tells the
    // two apart.
    EXPECT_TRUE(level.OnFinish(level.objects[1]));
    EXPECT_FLOAT_EQ(level.objects[1].side, 0);
    EXPECT_EQ(level.objects[1].values["label"], "none");
}

// One broken document: how it differs from the base level, and the problem expected.
struct Broken {
    // Shown in the trace of a failed check, to tell which row of the table it came from.
    const char* what;
    std::function<void(json&)> change;  // applied to the base level
    // Compared whole, unlike the reason, so it must be the exact path the loader reports.
    const char* path;
    const char* reason;  // a part of the reason
};

// Erasing a member that is not there does nothing. A row that names the wrong member would leave
// the base level valid, and the row then fails because a level is returned.
void Remove(json& object, const char* member) {
    object.erase(member);
}

TEST(LevelFile, ABrokenDocumentIsRefusedWithThePathAndTheReason) {
    const Broken cases[] = {
        // The document and its version.
        {"an array", [](json& d) { d = json::array(); }, "$", "must be an object, not an array"},
        {"no version", [](json& d) { Remove(d, "version"); }, "$.version", "is missing"},
        {"version 2", [](json& d) { d["version"] = 2; }, "$.version", "reads version 1 only, not 2"},
        {"version as text", [](json& d) { d["version"] = "1"; }, "$.version", "not \"1\""},
        {"no name", [](json& d) { Remove(d, "name"); }, "$.name", "is missing"},
        {"empty name", [](json& d) { d["name"] = ""; }, "$.name", "must not be empty"},
        {"name a number", [](json& d) { d["name"] = 5; }, "$.name", "must be a string, not 5"},
        {"a typo", [](json& d) { d["objets"] = json::array(); }, "$.objets", "unknown member"},
        // The track and its pieces.
        {"no track", [](json& d) { Remove(d, "track"); }, "$.track", "is missing"},
        {"track an object", [](json& d) { d["track"] = json::object(); }, "$.track", "must be an array"},
        {"empty track", [](json& d) { d["track"] = json::array(); }, "$.track", "at least one piece"},
        {"a piece a number", [](json& d) { d["track"][2] = 5; }, "$.track[2]", "must be an object, not 5"},
        {"no type", [](json& d) { Remove(d["track"][2], "type"); }, "$.track[2].type", "is missing"},
        {"unknown type", [](json& d) { d["track"][2]["type"] = "curve"; }, "$.track[2].type",
         "unknown piece type \"curve\""},
        {"length 0", [](json& d) { d["track"][2]["length"] = 0; }, "$.track[2].length",
         "must be a number above 0, not 0"},
        {"length -1", [](json& d) { d["track"][2]["length"] = -1; }, "$.track[2].length",
         "must be a number above 0, not -1"},
        {"length as text", [](json& d) { d["track"][2]["length"] = "5"; }, "$.track[2].length",
         "must be a number above 0, not \"5\""},
        {"length huge", [](json& d) { d["track"][2]["length"] = 5000; }, "$.track[2].length", "at most 1000"},
        {"length misspelt",
         [](json& d) {
             // The value is copied before the original is removed. The change causes two problems,
             // the unknown member and the missing one; this row looks for the first and the next
             // row for the second.
             d["track"][2]["lenght"] = d["track"][2]["length"];
             Remove(d["track"][2], "length");
         },
         "$.track[2].lenght", "unknown member; this object takes type, length, width"},
        {"length misspelt, the missing one",
         [](json& d) {
             d["track"][2]["lenght"] = 6;
             Remove(d["track"][2], "length");
         },
         "$.track[2].length", "is missing; it must be a number above 0"},
        {"straight narrower than the lane", [](json& d) { d["track"][2]["width"] = 3; }, "$.track[2].width",
         "at least as wide as the lane (3.6 here)"},
        {"bridge as wide as the lane", [](json& d) { d["track"][3]["width"] = 3.6; }, "$.track[3].width",
         "a bridge must be narrower than the lane"},
        {"bridge outside the lane", [](json& d) { d["track"][3]["offset"] = 1.5; }, "$.track[3].offset",
         "must lie inside the lane"},
        {"corner turning up", [](json& d) { d["track"][1]["turn"] = "up"; }, "$.track[1].turn",
         "must be \"left\" or \"right\", not \"up\""},
        {"corner with a length", [](json& d) { d["track"][1]["length"] = 4; }, "$.track[1].length",
         "unknown member"},
        {"corner first",
         [](json& d) { d["track"][0] = json::parse(R"({"type": "corner", "turn": "left"})"); },
         "$.track[0].type", "must begin with a straight"},
        {"a wider lane after a corner", [](json& d) { d["track"][1]["laneWidth"] = 5; }, "$.track[2].width",
         "(5 here)"},
        // The track as a whole.
        {"not heading +z into the finish", [](json& d) { d["track"].erase(4); }, "$.finish",
         "must head +z into the finish, but its corners leave it heading +x"},
        {"a loop onto itself",
         [](json& d) {
             // Three right turns take the heading from +z through +x and -z to -x, so the last
             // straight, 10 long, runs back across the first one. It is the seventh piece, hence
             // index 6 in the path.
             d["track"] = json::parse(R"([
                 {"type": "straight", "length": 10, "width": 4}, {"type": "corner", "turn": "right"},
                 {"type": "straight", "length": 4, "width": 4}, {"type": "corner", "turn": "right"},
                 {"type": "straight", "length": 4, "width": 4}, {"type": "corner", "turn": "right"},
                 {"type": "straight", "length": 10, "width": 4}])");
         },
         "$.track[6]", "lies on the ground of $.track[0]"},
        {"finish over the track",
         [](json& d) {
             // Two right turns in a row leave the track heading -z, so the finish is laid back
             // towards the start, where the first straight lies.
             d["track"] = json::parse(R"([
                 {"type": "straight", "length": 10, "width": 4}, {"type": "corner", "turn": "right"},
                 {"type": "corner", "turn": "right"}])");
         },
         "$.finish", "lies on the ground of $.track[0]"},
        // The fall volume and the finish.
        {"no fall", [](json& d) { Remove(d, "fall"); }, "$.fall", "is missing"},
        {"fall too shallow", [](json& d) { d["fall"]["depth"] = 0.5; }, "$.fall.depth",
         "at least 1, not 0.5"},
        {"fall margin negative", [](json& d) { d["fall"]["margin"] = -1; }, "$.fall.margin", "at least 0"},
        {"no finish", [](json& d) { Remove(d, "finish"); }, "$.finish", "is missing"},
        {"finish too short", [](json& d) { d["finish"]["length"] = 3; }, "$.finish.length", "at least 4"},
        {"finish without a width", [](json& d) { Remove(d["finish"], "width"); }, "$.finish.width",
         "is missing"},
        {"centre beyond the wall", [](json& d) { d["finish"]["center"] = 11; }, "$.finish.center",
         "from 2 to 10, not 11"},
        // Placed objects.
        {"objects not a list", [](json& d) { d["objects"] = "none"; }, "$.objects", "must be an array"},
        {"an object a string", [](json& d) { d["objects"] = {"ring"}; }, "$.objects[0]", "must be an object"},
        {"unknown kind",
         [](json& d) { d["objects"] = json::parse(R"([{"kind": "ring", "piece": 0, "at": 1}])"); },
         "$.objects[0].kind", "unknown object kind \"ring\"; the kinds are marker"},
        {"no kind", [](json& d) { d["objects"] = json::parse(R"([{"piece": 0, "at": 1}])"); },
         "$.objects[0].kind", "is missing"},
        {"a kind's own member missing",
         [](json& d) { d["objects"] = json::parse(R"([{"kind": "marker", "piece": 0, "at": 1}])"); },
         "$.objects[0].size", "is missing"},
        {"a kind's own member wrong",
         [](json& d) {
             d["objects"] = json::parse(R"([{"kind": "marker", "piece": 0, "at": 1, "size": -2}])");
         },
         "$.objects[0].size", "above 0, not -2"},
        {"a member no kind knows",
         [](json& d) {
             d["objects"] =
                 json::parse(R"([{"kind": "marker", "piece": 0, "at": 1, "size": 1, "colour": 3}])");
         },
         "$.objects[0].colour", "unknown member; this object takes kind, piece, at, side, size, label"},
        {"piece out of range",
         [](json& d) {
             // The base level has six pieces, so 5 is the last index and 6 the first one out of
             // range.
             d["objects"] = json::parse(R"([{"kind": "marker", "piece": 6, "at": 1, "size": 1}])");
         },
         "$.objects[0].piece", "a piece index from 0 to 5 or \"finish\", not 6"},
        {"piece by another name",
         [](json& d) {
             d["objects"] = json::parse(R"([{"kind": "marker", "piece": "end", "at": 1, "size": 1}])");
         },
         "$.objects[0].piece", "not \"end\""},
        {"beyond the end of its piece",
         [](json& d) {
             // The base level's track[2] is 6 long, so 7 is refused although it would fit on a
             // longer piece.
             d["objects"] = json::parse(R"([{"kind": "marker", "piece": 2, "at": 7, "size": 1}])");
         },
         "$.objects[0].at", "from 0 to 6 (the length of $.track[2]), not 7"},
        {"beside a bridge",
         [](json& d) {
             // The allowed range follows the ground of the piece, not the lane. The bridge sits at
             // offset 0.5 and reaches 0.6 to either side, which gives -0.1 to 1.1, so -0.2 is just
             // past its edge.
             d["objects"] =
                 json::parse(R"([{"kind": "marker", "piece": 3, "at": 1, "side": -0.2, "size": 1}])");
         },
         "$.objects[0].side", "from -0.1 to 1.1 (over the ground of $.track[3]), not -0.2"},
        {"beyond the finish",
         [](json& d) {
             d["objects"] = json::parse(R"([{"kind": "marker", "piece": "finish", "at": 13, "size": 1}])");
         },
         "$.objects[0].at", "(the length of the finish)"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh base level for each row, so that one row's change cannot show up in the next.
        json doc = leveltest::BaseLevel();
        c.change(doc);
        const LevelLoad load = Load(doc);
        EXPECT_FALSE(load.level);
        // One change can cause several problems, so the expected one is searched for among all of
        // them and may stand anywhere in the list. The file name, by contrast, must be right on
        // each error.
        bool found = false;
        for (const LevelError& e : load.errors) {
            EXPECT_EQ(e.file, "test.json");
            found |= e.path == c.path && e.reason.find(c.reason) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected " << c.path << ": ..." << c.reason << "..., got"
                           << Describe(load.errors);
    }
}

TEST(LevelFile, TextThatIsNotJsonIsRefusedWithItsLineAndColumn) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Columns count from 1. In the second text the brace follows two spaces, the six characters of
    // "name" with its quotes, a colon and a space, so it is at column 11. In the third the parser
    // takes the t and r at columns 16 and 17 for the beginning of true and fails on the a at 18.
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"{\"version\": 1,\n  \"name\": }", "line 2, column 11"},
        {"{\"version\": 1} trailing", "line 1, column 18"},  // where the parser gave up
        {"\xff\xfe{}", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The explicit string is needed: a plain character pointer converts equally well to a
        // string and to json, so the call would be ambiguous between the two overloads.
        const LevelLoad load = Load(std::string(c.text));
        EXPECT_FALSE(load.level);
        ASSERT_EQ(load.errors.size(), 1u) << Describe(load.errors);
        EXPECT_EQ(load.errors[0].path, c.path);
        EXPECT_TRUE(load.errors[0].reason.starts_with("not JSON: ")) << load.errors[0].reason;
        EXPECT_EQ(load.errors[0].Message(),
                  "test.json: " + std::string(c.path) + ": " + load.errors[0].reason);
    }
}

TEST(LevelFile, AMemberGivenTwiceIsRefusedWhereItIs) {
    // A json object keeps one value for a name, so a repeated member cannot be built in memory and
    // has to be put into the text.
    std::string text = leveltest::BaseLevel().dump();
    // The bridge's length given a second time.
    const std::string bridge = R"("type":"bridge")";
    // The search text has no spaces because dump writes none. Members are sorted by name, so the
    // bridge's own length stands before its type and the one inserted after the type is the
    // second.
    text.insert(text.find(bridge) + bridge.size(), R"(,"length":2)");
    const LevelLoad load = Load(text);
    EXPECT_FALSE(load.level);
    ASSERT_EQ(load.errors.size(), 1u) << Describe(load.errors);
    EXPECT_EQ(load.errors[0].Message(), "test.json: $.track[3].length: is given twice");
}

TEST(LevelFile, EveryProblemOfAFileIsReportedInDocumentOrder) {
    json doc = leveltest::BaseLevel();
    doc["name"] = 1;
    doc["track"][0]["width"] = -4;
    doc["track"][5]["type"] = "ramp";
    // The correct depth stays in place, so the misspelt member is the only problem in the fall
    // volume.
    doc["fall"]["depht"] = 2;
    const LevelLoad load = Load(doc);
    std::vector<std::string> paths;
    for (const LevelError& e : load.errors) paths.push_back(e.path);
    // The order is the one in which the loader goes through a level, not that of the text: dump
    // sorts by name and so writes fall before name and track. The lists are compared whole, so an
    // additional problem would fail the test too.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"$.name", "$.track[0].width", "$.track[5].type", "$.fall.depht"}))
        << Describe(load.errors);
}

// Big or hostile files cost time in proportion to their size and are refused with a count.
TEST(LevelFile, HugeFilesAreReadInOnePassAndRefusedWithTheirCounts) {
    // 100,001 pieces: past the most a level may have.
    json doc = leveltest::BaseLevel();
    doc["track"] = json::array();
    // The loop runs up to and including the limit, which makes one piece too many.
    for (size_t i = 0; i <= content::kMaxTrackPieces; ++i)
        doc["track"].push_back({{"type", "straight"}, {"length", 1}, {"width", 4}});
    LevelLoad load = Load(doc);
    ASSERT_EQ(load.errors.size(), 1u) << Describe(load.errors);
    EXPECT_EQ(load.errors[0].Message(),
              "test.json: $.track: holds 100001 pieces; a level may have at most 100000");

    // 100,000 pieces that each lie on the one before the last: every overlap is found, and
    // the list stops at 100 problems with a count of the rest.
    doc["track"] = json::array();
    // Four straights and a right corner make one side of a square. After four sides, 20 pieces,
    // the track is back where it began, and the next lap lies on the ground of the first.
    for (size_t i = 0; i < content::kMaxTrackPieces; ++i) {
        doc["track"].push_back({{"type", "straight"}, {"length", 1}, {"width", 4}});
        if (i % 4 == 3) doc["track"].push_back({{"type", "corner"}, {"turn", "right"}});
    }
    // The corners come on top of the 100,000 straights, so the tail is cut to leave exactly the
    // most pieces allowed. Otherwise the level would be refused for its count before any overlap
    // was looked for.
    doc["track"].erase(doc["track"].begin() + content::kMaxTrackPieces, doc["track"].end());
    load = Load(doc);
    EXPECT_FALSE(load.level);
    // The 100 problems listed and one last entry that counts the rest.
    ASSERT_EQ(load.errors.size(), 101u);
    EXPECT_EQ(load.errors[0].reason.substr(0, 19), "lies on the ground ");
    EXPECT_TRUE(load.errors.back().reason.starts_with("and ")) << load.errors.back().reason;

    // 200,000 members in one object: one problem each, 100 listed.
    std::string members = R"({"version": 1)";
    // The names all differ, so none of the members is refused for being given twice.
    for (int i = 0; i < 200000; ++i) members += ",\"m" + std::to_string(i) + "\":0";
    load = Load(members + "}");
    ASSERT_EQ(load.errors.size(), 101u);
    // The 200,000 unknown members and the missing name, track, fall and finish make 200,004
    // problems; less the 100 listed, that leaves 199,904. A new required member in the format
    // would change this number.
    EXPECT_EQ(load.errors.back().reason, "and 199904 more problems found (the first 100 are listed)")
        << Describe(load.errors);

    // Nested deeper than any level: refused before it is parsed.
    load = Load(R"({"version": 1, "track": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    // The brackets are balanced, so the text is valid JSON and its depth is the one thing wrong
    // with it.
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].Message(), "test.json: $: nests more than 64 deep; no level does");
}

TEST(LevelFile, AFileThatCannotBeReadIsAnErrorLikeAnyOther) {
    const LevelLoad missing = content::LoadLevelFile("/no/such/level.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    // With no place inside a document to point to, the message has only the file and the reason,
    // without the path in between.
    EXPECT_EQ(missing.errors[0].Message(), "/no/such/level.json: does not exist");
    const LevelLoad folder = content::LoadLevelFile(RINGRUN_CONTENT_DIR);
    ASSERT_EQ(folder.errors.size(), 1u);
    // The reason alone is compared, because the folder's name depends on where the content lies on
    // the machine.
    EXPECT_EQ(folder.errors[0].reason, "is not a file");
}

}  // namespace
