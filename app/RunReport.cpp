/*
 * Listens to the game's events and builds a JSON record of the run: a list of timed events and one
 * entry per level. A level's entry is created at its start, refreshed after each frame, given its
 * outcome at its end and closed by the next start or by Finish. The handlers share
 * `levels_.back()` as the level in play, so they check that the list is not empty before touching
 * it. Without `keep_`, events are dropped and older levels are discarded.
 */
#include "app/RunReport.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/GameC.h"
#include "levels/LevelsController.h"
#include "player/InputSystem.h"
#include "save/SLS.h"

namespace app {

// Needs the GameC to exist already; the levels controller and the input system may be absent. The
// handlers capture `this`, so Detach must run before the report is destroyed.
void RunReport::Attach(bool keep) {
    keep_ = keep;
    GameC* game = GameC::Instance();
    initToken_ = game->OnInitComplite.Add([this] { OnInit(); });
    startToken_ = game->OnLevelStart.Add([this](int level) { OnLevelStart(level); });
    endToken_ = game->OnLevelEnd.Add([this](bool win) { OnLevelEnd(win); });
    if (LevelsController* levels = LevelsController::Instance()) {
        loadedToken_ = levels->OnLevelLoaded.Add([this] { Add({{"event", "level_loaded"}}); });
    }
    if (InputSystem* input = InputSystem::Instance()) {
        // Heard before the game controller's own handler (added when a character is handed
        // over): the swipe that starts the run, not a release while the level still loads.
        swipeToken_ = input->OnSwipe.Add([this](InputSystem::SwipeDirection, float) {
            const GameC* game = GameC::Instance();
            // Lets through one swipe per level, and only while the game still waits for it. This
            // test relies on running before the game's own handler.
            if (!inLevel_ || swiped_ || !game || !game->WaitsForFirstSwipe()) return;
            swiped_ = true;
            Add({{"event", "first_swipe"}});
        });
    }
}

void RunReport::Detach() {
    if (GameC* game = GameC::Instance()) {
        game->OnInitComplite.Remove(initToken_);
        game->OnLevelStart.Remove(startToken_);
        game->OnLevelEnd.Remove(endToken_);
    }
    if (LevelsController* levels = LevelsController::Instance()) levels->OnLevelLoaded.Remove(loadedToken_);
    if (InputSystem* input = InputSystem::Instance()) input->OnSwipe.Remove(swipeToken_);
}

// The frame number goes in first and the event's fields are merged over it, so an event must not
// use the key "frame" for anything else.
void RunReport::Add(nlohmann::json event) {
    if (!keep_) return;
    nlohmann::json line = {{"frame", engine::Time::FrameCount()}};
    line.update(event);
    events_.push_back(std::move(line));
}

void RunReport::OnInit() {
    Add({{"event", "init_complete"}});
}

void RunReport::OnLevelStart(int level) {
    // Must come before the list is cleared or extended, since it completes the entry that is last
    // at this moment.
    CloseLevel();
    Add({{"event", "level_start"}, {"level", level}});
    // Unkept, only the level in play is held (its record feeds the fall check).
    if (!keep_) levels_.clear();
    // The run stops here (the last level's panel was just clicked): not a level played.
    if (levelLimit_ > 0 && levelEnds_ >= levelLimit_) return;
    // A null outcome marks a level still running; OnLevelEnd and AfterFrame both test for it.
    levels_.push_back({{"level", level},
                       {"outcome", nullptr},
                       {"frames", 0},
                       {"rings_max", 0},
                       {"rings_end", 0},
                       {"diamonds", 0},
                       {"multiplier", 1},
                       {"coins_after", SLS::Data().Game.Coins.Value()}});
    inLevel_ = true;
    swiped_ = false;
    fell_ = false;
    levelStartFrame_ = engine::Time::FrameCount();
}

void RunReport::OnLevelEnd(bool win) {
    Add({{"event", "level_end"}, {"win", win}});
    ++levelEnds_;
    // An end can arrive with no entry to fill, for instance before any level start; it is still
    // counted above.
    if (levels_.empty()) return;
    nlohmann::json& level = levels_.back();
    const GameC* game = GameC::Instance();
    // The first outcome stands, even if another end is reported for the same entry.
    if (level["outcome"].is_null()) level["outcome"] = win ? "win" : "lose";
    level["rings_end"] = game->RingCount();
    level["diamonds"] = game->Colected();
    level["multiplier"] = game->Multiplicator();
    level["coins_after"] = SLS::Data().Game.Coins.Value();
}

// Call once after each frame. `inLevel_` stays set after a level's end, so `frames` and
// `rings_max` go on growing until the level is closed, while the other figures freeze at the
// outcome.
void RunReport::AfterFrame() {
    if (!inLevel_ || levels_.empty()) return;
    // The character has dropped off the track (its feet well below the ground's top).
    if (const GameC* game = GameC::Instance(); game && !fell_ && levels_.back()["outcome"].is_null()) {
        // `fell_` limits this to one "fall" event per level.
        if (const engine::Transform* player = game->playerTransform.Get();
            player && player->Position().y < kFallenBelow) {
            fell_ = true;
            Add({{"event", "fall"}});
        }
    }
    nlohmann::json& level = levels_.back();
    // Counts the starting frame too: a level started in frame 100 has 1 frame after that frame and
    // 11 after frame 110.
    level["frames"] = engine::Time::FrameCount() - levelStartFrame_ + 1;
    if (const GameC* game = GameC::Instance()) {
        level["rings_max"] = std::max(level["rings_max"].get<int>(), game->RingCount());
        // A level still running reports where it stands.
        if (level["outcome"].is_null()) {
            level["rings_end"] = game->RingCount();
            level["diamonds"] = game->Colected();
            level["multiplier"] = game->Multiplicator();
            level["coins_after"] = SLS::Data().Game.Coins.Value();
        }
    }
}

void RunReport::CloseLevel() {
    // The coins a level leaves behind include the win's re-booking, done after its end.
    if (!levels_.empty() && !levels_.back()["outcome"].is_null()) {
        levels_.back()["coins_after"] = SLS::Data().Game.Coins.Value();
    }
    inLevel_ = false;
}

// Closes the level in play for good, so AfterFrame adds nothing more to it; Snapshot can be taken
// while the run goes on.
nlohmann::json RunReport::Finish(int64_t frames, double gameSeconds, double wallMs,
                                 const nlohmann::json& prefs) {
    CloseLevel();
    return Snapshot(frames, gameSeconds, wallMs, prefs);
}

nlohmann::json RunReport::Snapshot(int64_t frames, double gameSeconds, double wallMs,
                                   const nlohmann::json& prefs) const {
    // Works on a copy, so the last level's coins can be brought up to date without changing the
    // report itself.
    nlohmann::json levels = levels_;
    if (!levels.empty() && !levels.back()["outcome"].is_null())
        levels.back()["coins_after"] = SLS::Data().Game.Coins.Value();
    return {{"frames", frames}, {"game_seconds", gameSeconds}, {"wall_ms", wallMs},
            {"levels", levels}, {"events", events_},           {"prefs", prefs}};
}

}  // namespace app
