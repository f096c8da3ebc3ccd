// RunReport: watches a run through the game controller's events and writes the JSON report
// of --report: frames, game_seconds, wall_ms, levels, events and prefs.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace app {

class RunReport {
public:
    // Subscribes to the game controller and the input system of the loaded main scene.
    // Without `keep` (no --report asked for) nothing is kept beyond the level in play, so the
    // memory stays the same over any number of levels; LevelEnds() counts all the same.
    void Attach(bool keep = true);
    void Detach();
    // Once per frame, after the frame ran.
    void AfterFrame();
    // Level ends seen so far.
    int LevelEnds() const { return levelEnds_; }
    // A run that stops after `levels` level ends: a level that starts after them (as the last
    // level's panel is clicked) is not a level played and gets no record. 0: no limit.
    void SetLevelLimit(int levels) { levelLimit_ = levels; }

    // The finished report; `prefs` is the preferences store's content.
    nlohmann::json Finish(int64_t frames, double gameSeconds, double wallMs, const nlohmann::json& prefs);
    // The report as it would be if the run ended now (the run goes on unchanged).
    nlohmann::json Snapshot(int64_t frames, double gameSeconds, double wallMs,
                            const nlohmann::json& prefs) const;

private:
    void Add(nlohmann::json event);
    void OnInit();
    void OnLevelStart(int level);
    void OnLevelEnd(bool win);
    void CloseLevel();

    nlohmann::json events_ = nlohmann::json::array();
    nlohmann::json levels_ = nlohmann::json::array();
    bool keep_ = true;
    bool inLevel_ = false;
    bool swiped_ = false;
    bool fell_ = false;
    // Feet this far below the track's top count as a fall.
    static constexpr float kFallenBelow = -1.0f;
    int levelStartFrame_ = 0;
    int levelEnds_ = 0;
    int levelLimit_ = 0;
    engine::Event<>::Token initToken_ = 0;
    engine::Event<int>::Token startToken_ = 0;
    engine::Event<bool>::Token endToken_ = 0;
    uint64_t loadedToken_ = 0;
    uint64_t swipeToken_ = 0;
};

}  // namespace app
