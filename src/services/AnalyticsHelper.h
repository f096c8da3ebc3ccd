// AnalyticsHelper: the static front end that reports level starts, completions and failures
// to the analytics SDK. The game controller is its only caller; the reporting itself arrives
// with the ads and analytics work.
#pragma once

class AnalyticsHelper {
public:
    // Subscribed to GameC::OnInitComplite: starts the SDKs.
    static void Init() {}
    static void StartLevel() {}
    static void CompleteLevel() {}
    static void FailLevel() {}
};
