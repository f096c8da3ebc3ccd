// Deployment settings: the environment first, then the settings file; never their values in
// the log.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/sdk/DeploymentSettings.h"

namespace fs = std::filesystem;
using engine::sdk::DeploymentSettings;

namespace {

// Checks how a setting is found: first in an environment variable, then under a key in a JSON
// file, with an empty text when neither has it. Each test starts with this variable unset and an
// empty folder, and WriteFile both writes the file and points the settings at it. The captured log
// is then searched, to show that a bad file is warned about without its values being quoted.
constexpr const char* kVariable = "RINGRUN_TEST_SETTING";

class DeploymentSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment belongs to the whole process, so the variable is cleared before and
        // after each test.
        unsetenv(kVariable);
        dir = fs::path(testing::TempDir()) /
              ("ringrun-settings-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        unsetenv(kVariable);
        fs::remove_all(dir);
    }
    void WriteFile(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before the settings are given the path.
        std::ofstream(dir / "settings.json") << text;
        settings.SetFile(dir / "settings.json");
    }
    bool LogMentions(const std::string& text) const {
        for (const engine::LogEntry& e : engine::Debug::Entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }

    TestWorld w;
    DeploymentSettings& settings = DeploymentSettings::Current();
    fs::path dir;
};

TEST_F(DeploymentSettingsTest, TheEnvironmentComesFirstThenTheFile) {
    struct Case {
        const char* name;
        const char* environment;  // nullptr: unset
        const char* file;         // nullptr: no file
        std::string expected;
        size_t warnings;
    };
    const Case cases[] = {
        {"nothing anywhere", nullptr, nullptr, "", 0},
        {"the environment alone", "env-key-1", nullptr, "env-key-1", 0},
        {"the file alone", nullptr, R"({"key": "file-key-2"})", "file-key-2", 0},
        {"both: the environment", "env-key-3", R"({"key": "file-key-3"})", "env-key-3", 0},
        {"an empty variable counts as unset", "", R"({"key": "file-key-4"})", "file-key-4", 0},
        {"not in the file", nullptr, R"({"other": "x"})", "", 0},
        {"not JSON", nullptr, R"({"key": "file-key-5)", "", 1},
        {"not an object", nullptr, R"(["file-key-6"])", "", 1},
        {"not a text", nullptr, R"({"key": 12345678})", "", 1},
    };
    for (const Case& c : cases) {
        // All rows share one world and its log, so without this a warning would count again in
        // later rows.
        engine::Debug::Clear();
        if (c.environment) {
            setenv(kVariable, c.environment, 1);
        } else {
            unsetenv(kVariable);
        }
        if (c.file) {
            WriteFile(c.file);
        } else {
            // The file of an earlier row is still in the folder, so the settings have to be
            // pointed elsewhere. A missing file gives no warning.
            settings.SetFile(dir / "missing.json");
        }
        EXPECT_EQ(settings.Get(kVariable, "key"), c.expected) << c.name;
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), c.warnings) << c.name;
        // The text values under the key contain "key-", while the setting's name is "key" without
        // the dash, so a warning may name the setting but not quote its value.
        for (const char* secret : {"key-", "12345678"}) EXPECT_FALSE(LogMentions(secret)) << c.name;
    }
}

TEST_F(DeploymentSettingsTest, TheAdKeyHasItsOwnVariableAndName) {
    // The fixture clears only its own variable, so this one is cleared here and again at the end.
    // The C functions need a null-terminated name, which c_str() gives.
    unsetenv(std::string(DeploymentSettings::kAdAppKeyVariable).c_str());
    WriteFile(R"({"ad_app_key": "from-the-file"})");
    EXPECT_EQ(settings.AdAppKey(), "from-the-file");
    setenv(std::string(DeploymentSettings::kAdAppKeyVariable).c_str(), "from-the-environment", 1);
    // The file still holds its value, so the variable wins even after an earlier call was answered
    // from the file.
    EXPECT_EQ(settings.AdAppKey(), "from-the-environment");
    unsetenv(std::string(DeploymentSettings::kAdAppKeyVariable).c_str());
}

}  // namespace
