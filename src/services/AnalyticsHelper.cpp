#include "services/AnalyticsHelper.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/prefs/PrefsStore.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/LogWindow.h"
#include "engine/sdk/Social.h"

using engine::sdk::ProgressionStatus;

namespace {

constexpr const char* kLevelKey = "AH_GA_Level";
constexpr const char* kProgression = "Game";
constexpr engine::Color kGreen{0, 1, 0, 1};

// Made on first use and handed to every later social init.
const std::function<void()>& SocialInitCallback() {
    static const std::function<void()> callback = [] { engine::sdk::Social::Current().ActivateApp(); };
    return callback;
}

}  // namespace

int AnalyticsHelper::GetCurrentLevelIndex() {
    // The counter is 1-based; a value below that (a hand-edited store) counts as the first level.
    return std::max(1, engine::PlayerPrefs::GetInt(kLevelKey, 1));
}

std::string AnalyticsHelper::GetCurrentLevelName() {
    return "Level_" + std::to_string(GetCurrentLevelIndex());
}

void AnalyticsHelper::IncrementLevel() {
    const int current = GetCurrentLevelIndex();
    // Stops at the largest counter rather than wrapping round to a negative one.
    const int next = current < std::numeric_limits<int>::max() ? current + 1 : current;
    engine::PlayerPrefs::SetInt(kLevelKey, next);
    engine::PlayerPrefs::Save();
}

void AnalyticsHelper::Log(const char* key, const std::string& value) {
    engine::sdk::LogWindow::Current().Log(key, value, "Analytics", kGreen);
}

void AnalyticsHelper::Init() {
    // Init runs once at the start of a run: no level of this run has started yet.
    _levelWasStarted = false;
    engine::sdk::Analytics::Current().Initialize();
    engine::sdk::Social& social = engine::sdk::Social::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        social.Init(SocialInitCallback());
    }
    Log("Init", "");
}

void AnalyticsHelper::StartLevel() {
    _levelWasStarted = true;
    const std::string name = GetCurrentLevelName();
    Log("StartLevel", name);
    engine::sdk::Analytics::Current().NewProgressionEvent(ProgressionStatus::Start, kProgression, name);
}

void AnalyticsHelper::CompleteLevel() {
    if (!_levelWasStarted) return;
    const std::string name = GetCurrentLevelName();
    Log("CompleteLevel", name);
    engine::sdk::Analytics::Current().NewProgressionEvent(ProgressionStatus::Complete, kProgression, name);
    IncrementLevel();
    _levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
    if (!_levelWasStarted) return;
    const std::string name = GetCurrentLevelName();
    Log("FailLevel", name);
    engine::sdk::Analytics::Current().NewProgressionEvent(ProgressionStatus::Fail, kProgression, name);
    _levelWasStarted = false;
}
