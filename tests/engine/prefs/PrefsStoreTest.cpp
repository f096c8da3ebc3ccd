// The preferences store on disk: its JSON file, atomic writes, unreadable files, failures;
// the PlayerPrefs front end; and where the data folder is.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads raw bytes, so copies can be compared exactly. A file that can't be opened gives an empty
// string, which json::parse then rejects by throwing.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the text is flushed and the file closed by the end of the
// statement, before a store opens it. An existing file is replaced; missing parent folders are not
// made.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder under the test temporary folder, removed afterwards; the store's file in it.
class PrefsFile : public ::testing::Test {
protected:
    // mkdtemp writes the chosen name over the X's in the string's own buffer, so `dir` must be set
    // after the call. Google Test's ASSERT macros can't be used in a constructor, hence
    // ADD_FAILURE.
    PrefsFile() {
        std::string pattern = (fs::path(::testing::TempDir()) / "ringrun-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        dir = pattern;
        file = dir / "prefs.json";
    }
    ~PrefsFile() override {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        fs::remove_all(dir, ec);
    }

    // Every call builds a new store and backend over the path, which is how the tests stand in for
    // another start of the game.
    std::unique_ptr<engine::PrefsStore> Open(const fs::path& at) {
        return std::make_unique<engine::PrefsStore>(std::make_unique<engine::FilePrefsBackend>(at));
    }
    std::unique_ptr<engine::PrefsStore> Open() { return Open(file); }

    // Directory order is unspecified, so the names are sorted. Tests rely on this to find
    // "prefs.json" at index 0 and its set-aside copy, whose name is longer, at index 1. Subfolders
    // are not entered.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Counts since the log was last cleared, so tests that loop over cases clear it for each one.
    size_t Warnings() const { return engine::Debug::Count(engine::LogLevel::Warning); }

    TestWorld w;  // a clean, silent log
    fs::path dir, file;
};

TEST_F(PrefsFile, ValuesRoundTripThroughOneJsonObject) {
    // The value is itself JSON text. It must come back as the same string, not be merged into the
    // file as an object.
    const std::string data = R"({"level":2,"coins":40})";
    // Neither folder exists yet; the store has to make both.
    const fs::path nested = dir / "new" / "folder" / "prefs.json";
    {
        // The store lives only in this block and Save is never called, so the values must be on
        // disk by the time it is destroyed.
        auto store = Open(nested);
        EXPECT_FALSE(store->HasKey("Data"));
        store->SetString("Data", data);
        store->SetInt("AH_GA_Level", 3);
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    // Comparing the whole object also shows that the deleted key left nothing behind in the file.
    EXPECT_EQ(json::parse(ReadFile(nested)), (json{{"Data", data}, {"AH_GA_Level", 3}}));

    auto again = Open(nested);
    EXPECT_EQ(again->GetString("Data"), data);
    EXPECT_EQ(again->GetInt("AH_GA_Level"), 3);
    EXPECT_FALSE(again->HasKey("Gone"));
    EXPECT_EQ(again->GetInt("Missing", -5), -5);
    EXPECT_EQ(again->GetString("Missing", "none"), "none");
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PrefsFile, WritesLeaveNoTemporaryFileBehind) {
    WriteFile(dir / "prefs.json.tmp", "half a write from a crash of an older build");
    auto store = Open();
    for (int i = 0; i < 5; ++i) store->SetInt("AH_GA_Level", i);
    store->Save();
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json"}));
    EXPECT_EQ(json::parse(ReadFile(file)), (json{{"AH_GA_Level", 4}}));
}

TEST_F(PrefsFile, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The array and the bare string are valid JSON, but a store must be an object. The binary text
    // gives its length because it starts with a zero byte, which would otherwise end it at once.
    const Case cases[] = {
        {"garbage", "this is not JSON {"},
        {"an array", R"([{"Data": "x"}])"},
        {"a bare string", R"("Data")"},
        {"cut short", R"({"Data": "{\"level\":2)"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case's file and copy must go, or the count of two files below would be wrong.
        for (const std::string& name : Files()) fs::remove(dir / name);
        engine::Debug::Clear();
        WriteFile(file, c.text);

        auto store = Open();
        EXPECT_FALSE(store->HasKey("Data"));
        EXPECT_TRUE(store->Content().empty());
        ASSERT_EQ(Warnings(), 1u);
        EXPECT_NE(engine::Debug::Entries().back().text.find(file.string()), std::string::npos)
            << "the warning names the file";

        std::vector<std::string> names = Files();
        // Opening alone makes the copy and leaves prefs.json in place; nothing has been set yet.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "prefs.json");
        EXPECT_TRUE(names[1].starts_with("prefs.json.unreadable-")) << names[1];
        EXPECT_EQ(ReadFile(dir / names[1]), c.text) << "the original text survives";

        // The first write replaces the unreadable file, while the copy stays byte for byte the
        // same and no second warning appears.
        store->SetInt("AH_GA_Level", 1);
        EXPECT_EQ(json::parse(ReadFile(file)), (json{{"AH_GA_Level", 1}}));
        EXPECT_EQ(ReadFile(dir / names[1]), c.text);
        EXPECT_EQ(Warnings(), 1u);
    }
}

TEST_F(PrefsFile, MembersOfOtherTypesAreKeptThroughLaterWrites) {
    const json original = {{"Data", "x"},         {"AH_GA_Level", 3},        {"Volume", 0.5},
                           {"Flags", {1, 2, 3}},  {"Nested", {{"a", true}}}, {"Nothing", nullptr},
                           {"Big", 10000000000LL}};
    WriteFile(file, original.dump());
    auto store = Open();
    // A fraction is not cut down to 0; it counts as no integer at all.
    EXPECT_EQ(store->GetInt("Volume", -1), -1) << "not an integer: the fallback";
    EXPECT_EQ(store->GetString("AH_GA_Level", "fallback"), "fallback") << "not a text";
    EXPECT_EQ(store->GetString("Flags", "fallback"), "fallback");
    // A null member is still present, though it is neither a number nor a text.
    EXPECT_TRUE(store->HasKey("Nothing"));

    // Changing one key rewrites the whole object, so members the store has no getter for must be
    // carried along, including the number beyond int.
    store->SetString("Data", "y");
    json expected = original;
    expected["Data"] = "y";
    EXPECT_EQ(json::parse(ReadFile(file)), expected);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PrefsFile, AFailedWriteWarnsOnceKeepsTheValuesAndASaveRetries) {
    // A plain file in the folder's place makes every write under it fail until it is removed.
    const fs::path blocker = dir / "blocked";
    WriteFile(blocker, "a file where the folder should be");
    const fs::path at = blocker / "prefs.json";
    auto store = Open(at);
    store->SetString("Data", "progress");
    store->SetInt("AH_GA_Level", 2);
    store->Save();
    EXPECT_EQ(Warnings(), 1u) << "one warning for a run of failures";
    EXPECT_EQ(store->GetString("Data"), "progress");

    fs::remove(blocker);
    // Nothing has changed since the last failure, so Save must still know that the values in
    // memory never reached the disk.
    store->Save();
    EXPECT_EQ(json::parse(ReadFile(at)), (json{{"Data", "progress"}, {"AH_GA_Level", 2}}));
    EXPECT_EQ(Warnings(), 1u);
}

TEST_F(PrefsFile, TextThatIsNotUtf8NeitherThrowsNorCostsTheOtherValues) {
    auto store = Open();
    store->SetInt("AH_GA_Level", 7);
    // A lone \xe9 is not valid UTF-8, and nlohmann::json's dump throws on such text by default.
    // The test asks only that some string is stored for "Data", not which characters it holds.
    EXPECT_NO_THROW(store->SetString("Data", "caf\xe9"));
    EXPECT_NO_THROW(store->SetString("Name", "ok"));
    const json saved = json::parse(ReadFile(file));
    EXPECT_EQ(saved.value("AH_GA_Level", 0), 7);
    EXPECT_EQ(saved.value("Name", ""), "ok");
    EXPECT_TRUE(saved.contains("Data") && saved["Data"].is_string());
}

TEST_F(PrefsFile, AnUnreadableFileFoundAgainAtTheNextStartIsKeptOnce) {
    WriteFile(file, "{not json");
    // Each store is dropped at once without a write, so the second start finds the same unreadable
    // text and must not add another copy of it.
    Open();
    Open();
    EXPECT_EQ(Files().size(), 2u) << "prefs.json and one copy";
    EXPECT_EQ(Warnings(), 2u) << "each start says it";
}

TEST_F(PrefsFile, AStoreNestedTooDeepIsKeptAsideAndTheNextWriteWorks) {
    // 60,000 brackets: held and written back, the value would recurse that deep.
    const std::string deep = R"({"Other":)" + std::string(60000, '[') + std::string(60000, ']') + "}";
    WriteFile(file, deep);
    auto store = Open();
    EXPECT_TRUE(store->Content().empty());
    ASSERT_EQ(Warnings(), 1u);
    EXPECT_NE(engine::Debug::Entries().back().text.find("nested more than 64 deep"), std::string::npos)
        << engine::Debug::Entries().back().text;
    // The refused value is not held in memory, so this write puts out only the new key; the full
    // text lives on in the copy.
    store->SetInt("AH_GA_Level", 2);
    EXPECT_EQ(json::parse(ReadFile(file)), (json{{"AH_GA_Level", 2}}));
    const std::vector<std::string> names = Files();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(ReadFile(dir / names[1]), deep);
}

// What cannot be read stays where it is, and the message says only what happened.
TEST_F(PrefsFile, AFolderByTheStoresNameIsLeftAloneAndNothingIsLeftBehind) {
    // A folder now stands at the path where the store expects its file.
    fs::create_directories(file);
    auto store = Open();
    ASSERT_EQ(Warnings(), 1u);
    EXPECT_NE(engine::Debug::Entries().back().text.find("is not a file"), std::string::npos)
        << engine::Debug::Entries().back().text;
    // This write can't land. It must neither replace the folder nor leave its temporary file next
    // to it.
    store->SetInt("AH_GA_Level", 2);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json"})) << "no copy, no temporary file";
    EXPECT_EQ(store->GetInt("AH_GA_Level"), 2) << "the run keeps its values in memory";
}

TEST(PrefsStore, UnreadableTextThatCannotBeKeptAsideIsNeverOverwrittenNorSaidToBeKept) {
    // A backend whose text can't be parsed and can't be set aside. The store owns the backend, so
    // the count is kept in the test's own variable through a pointer.
    struct NoRoom final : engine::PrefsBackend {
        int* stores;
        explicit NoRoom(int* s) : stores(s) {}
        std::optional<std::string> Load() override { return "{not json"; }
        bool Store(const std::string&, std::string&) override {
            ++*stores;
            // Store reports success, so a count of zero shows that the store never tried, not that
            // a write failed.
            return true;
        }
        // An empty name tells the store that no copy was made.
        std::string SetAside(const std::string&) override { return {}; }  // a read-only folder
        std::string Describe() const override { return "the file"; }
    };
    TestWorld w;
    int stores = 0;
    engine::PrefsStore store(std::make_unique<NoRoom>(&stores));
    ASSERT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
    const std::string said = engine::Debug::Entries().back().text;
    EXPECT_EQ(said.find("were kept as"), std::string::npos) << said;
    EXPECT_NE(said.find("could not be kept aside"), std::string::npos) << said;
    store.SetInt("AH_GA_Level", 1);
    EXPECT_EQ(stores, 0) << "the only copy of the unreadable text stays as it is";
}

// A value the game reads as a number or a text, but which holds something else, is kept
// under "<key>.unreadable" with a warning before the game's own value replaces it.
TEST_F(PrefsFile, AValueOfTheWrongTypeIsKeptBesideBeforeItIsReplaced) {
    // `asText` picks the setter, and so the type the game expects under the key; `stored` always
    // has another type or doesn't fit.
    struct Case {
        const char* what;
        json stored;
        bool asText;
    };
    // 10000000000 is a whole number but above int's largest value, 2147483647, so it counts as the
    // wrong type for GetInt and SetInt.
    const Case cases[] = {
        {"text for a number", "three", false},
        {"a number too large for a whole number", 1e300, false},
        {"a whole number beyond int", 10000000000LL, false},
        {"a number for a text", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Debug::Clear();
        WriteFile(file, json{{"Key", c.stored}}.dump());
        auto store = Open();
        auto replace = [&] {
            if (c.asText) {
                store->SetString("Key", "new");
            } else {
                store->SetInt("Key", 4);
            }
        };
        if (!c.asText) {
            EXPECT_EQ(store->GetInt("Key", -1), -1) << "read as absent";
        }
        replace();
        const json saved = json::parse(ReadFile(file));
        // The old value keeps its own JSON type under the new key; it is not turned into text.
        EXPECT_EQ(saved["Key.unreadable"], c.stored);
        EXPECT_EQ(Warnings(), 1u);
        EXPECT_NE(engine::Debug::Entries().back().text.find("kept under \"Key.unreadable\""),
                  std::string::npos)
            << engine::Debug::Entries().back().text;
        // Only the first replacement keeps anything.
        replace();
        // By now "Key" holds a value of the right type, so replacing it neither warns again nor
        // touches what was kept.
        EXPECT_EQ(Warnings(), 1u);
    }
}

// Copies of the game on one data folder: each write goes through its own temporary file, so
// a reader only ever sees one whole store, and the last writer's store is what stays.
TEST_F(PrefsFile, CopiesSharingTheFolderEachWriteWholeStores) {
    constexpr int kCopies = 4, kWrites = 300;
    std::vector<pid_t> children;
    for (int c = 0; c < kCopies; ++c) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            {
                // Built after the fork, so each child has a store and backend of its own and
                // shares only the path.
                engine::PrefsStore store(std::make_unique<engine::FilePrefsBackend>(file));
                for (int i = 0; i < kWrites; ++i)
                    store.SetString("Data", std::string(200 + c, 'a' + c) + std::to_string(i));
            }
            // _exit runs no destructors. That keeps the child from deleting the shared folder
            // through the fixture, and it is why the store sits in an inner block that ends first.
            _exit(0);
        }
        children.push_back(pid);
    }
    int broken = 0, reads = 0;
    // The children are polled before the read, so one more read happens after the last of them has
    // ended.
    for (bool running = true; running;) {
        running = false;
        // With WNOHANG, waitpid gives 0 only while the child runs. It gives the pid once when the
        // child has ended and -1 after that, and neither counts as running.
        for (pid_t pid : children) running |= waitpid(pid, nullptr, WNOHANG) == 0;
        // Until some child finishes its first write there is no file to read.
        if (!fs::exists(file)) continue;
        ++reads;
        // With exceptions off, a parse failure gives a discarded value. That is not an object, so
        // it is counted as broken instead of ending the test.
        const json read = json::parse(ReadFile(file), nullptr, false);
        broken += !(read.is_object() && read.contains("Data"));
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    const json last = json::parse(ReadFile(file));
    // Whichever child wrote last, that was its own final write, so the text ends in 299 whatever
    // the order.
    EXPECT_TRUE(last["Data"].get<std::string>().ends_with(std::to_string(kWrites - 1)));
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left";
}

TEST_F(PrefsFile, TemporaryFilesOfCopiesThatDiedAreRemovedAtTheNextStart) {
    // A copy still running keeps its own; a gone one's and the old shared name go.
    const std::string alive = "prefs.json.tmp-" + std::to_string(getpid()) + "-1";
    WriteFile(dir / alive, "mid-write");
    // Linux never hands out process ids this large, so no living process can own this file.
    WriteFile(dir / "prefs.json.tmp-999999999-3", "killed mid-write");
    WriteFile(dir / "prefs.json.tmp", "an old build's");
    auto store = Open();
    EXPECT_EQ(Files(), (std::vector<std::string>{alive}));
}

TEST(PlayerPrefs, TheFrontEndUsesTheCurrentWorldsStore) {
    TestWorld w;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Data")) << "a new world starts with an empty store";
    // Replaces the content of the world's store, and the static calls below must see it without
    // being handed the world.
    w.SetPrefsJson(R"({"Data": "saved", "AH_GA_Level": 4})");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Data"), "saved");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AH_GA_Level"), 4);
    engine::PlayerPrefs::SetInt("AH_GA_Level", 5);
    engine::PlayerPrefs::DeleteKey("Data");
    engine::PlayerPrefs::Save();
    // Checks the world's own store, to show that the front end wrote there and not to some copy.
    EXPECT_EQ(w.World().Prefs().Content(), (json{{"AH_GA_Level", 5}}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Data", "none"), "none");
}

// Sets or clears environment variables for one test and puts them back afterwards.
class Environment {
public:
    // A nullopt value removes the variable, while an empty string sets it to empty, which is a
    // different state.
    void Set(const char* name, std::optional<std::string> value) {
        // Only the first call for a name records the old value; a later one would save a value the
        // test itself had set.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A saved nullopt means the variable did not exist before, so it is removed again rather than
    // set to empty.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(ResolveDataDir, TheFlagThenRingrunDataDirThenXdgDataHomeThenHome) {
    using Var = std::optional<std::string>;
    struct Case {
        const char* what;
        std::string flag;
        Var dataDir, xdg, home;
        std::string expected;
    };
    // The flag and RINGRUN_DATA_DIR name the folder itself and are used as given. The other two
    // name a parent: "ringrun" is added under XDG_DATA_HOME, and ".local/share/ringrun" under
    // HOME.
    const Case cases[] = {
        {"the flag first", "/from/flag", "/from/env", "/xdg", "/home/p", "/from/flag"},
        {"then RINGRUN_DATA_DIR", "", "/from/env", "/xdg", "/home/p", "/from/env"},
        {"then XDG_DATA_HOME", "", std::nullopt, "/xdg", "/home/p", "/xdg/ringrun"},
        {"then HOME", "", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/ringrun"},
        {"empty values count as unset", "", "", "", "/home/p", "/home/p/.local/share/ringrun"},
        {"a relative flag stays as given", "saves", "/from/env", std::nullopt, "/home/p", "saves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one case, so the old values are back before the next begins. All three
        // variables are set or cleared each time, which keeps the machine's own values out of the
        // result.
        Environment env;
        env.Set("RINGRUN_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(engine::ResolveDataDir(c.flag), fs::path(c.expected));
    }
}

}  // namespace
