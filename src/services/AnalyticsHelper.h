// AnalyticsHelper: the static front end that reports level starts, completions and failures
// to the analytics SDK, and starts the social SDK. It names levels from a counter of its own
// in the preferences ("AH_GA_Level", 1 on a fresh install, one up per completed level), which
// is independent of the save record's level number. Every report is echoed to the on-screen
// log window. The game controller is its only caller.
#pragma once

#include <string>

class AnalyticsHelper {
public:
    // Subscribed to GameC::OnInitComplite: starts the SDKs (once per run of the game).
    static void Init();
    // A level begins: a start event for the current level name.
    static void StartLevel();
    // A level is won: a complete event for the level that was started, and the counter moves
    // on. Nothing happens without a start in this run.
    static void CompleteLevel();
    // A level is lost: a fail event for the level that was started; the counter stays.
    // Nothing happens without a start in this run.
    static void FailLevel();

private:
    static int GetCurrentLevelIndex();
    static std::string GetCurrentLevelName();
    static void IncrementLevel();
    static void Log(const char* key, const std::string& value);

    // True from a level start until that level is completed or failed.
    static inline bool _levelWasStarted = false;
};
