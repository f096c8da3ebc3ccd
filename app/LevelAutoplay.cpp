/*
 * Plays one level in a private world: the wanted level goes into the in-memory prefs, the main
 * scene is loaded, and frames run headless with the autoplay player fed before each one. The run
 * stops at the first level end or at the frame cap. Prefs and scene registration must come before
 * the load, and the end handler must be in place before the first frame.
 */
#include "app/LevelAutoplay.h"

#include <chrono>
#include <string>

#include "app/Autoplay.h"
#include "content/MainScene.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "game/GameC.h"
#include "save/SaveLoadSystem.h"

namespace app {

namespace {

// Echoes only errors while it lives.
class QuietLog {
public:
    QuietLog() { engine::Debug::SetEchoLevel(static_cast<int>(engine::LogLevel::Error)); }
    ~QuietLog() { engine::Debug::SetEchoLevel(static_cast<int>(engine::LogLevel::Warning)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace

LevelAutoplayResult AutoplayLevel(const std::filesystem::path& contentDir, int index,
                                  const LevelAutoplayOptions& options) {
    // Declared before the world and so destroyed after it, which keeps the world's teardown quiet
    // too.
    const QuietLog quiet;
    LevelAutoplayResult result;
    engine::World world;
    // The stored level decides what the game starts with; the store lives in memory only.
    world.Prefs().SetString(SaveLoadSystem::DataKey,
                            R"({"Game":{"Level":{"Value":)" + std::to_string(index) + "}}}");
    world.GetTime().maximumDeltaTime = std::max(world.GetTime().maximumDeltaTime, options.frameTime);
    engine::RenderSystem::Of(world).SetDrawing(false);
    if (!content::RegisterScenes(world.Scenes(), contentDir).empty()) return result;
    // Build index 0 is the main scene and level `index` sits at `index + 1`: with 5 scenes, index
    // 3 is the last one accepted. Returning here leaves the result at NotLoaded.
    if (index < 0 || index + 1 >= world.Scenes().BuildCount()) return result;
    world.Scenes().LoadNow(0);
    GameC* game = GameC::Instance();
    if (!game) return result;

    bool ended = false;
    const auto token = game->OnLevelEnd.Add([&](bool win) {
        // The first end counts; a later one must not overwrite the result.
        if (ended) return;
        ended = true;
        result.end = win ? LevelAutoplayResult::End::Won : LevelAutoplayResult::End::Lost;
        result.rings = game->RingCount();
        result.diamonds = game->Colected();
        result.multiplier = game->Multiplicator();
    });
    Autoplay player;
    player.SetIgnoreRings(options.ignoreRings);
    engine::platform::FrameHooks hooks;
    // Always 0 level ends, so the player never sees a new one and does not go for the win or lose
    // button.
    hooks.beforeFrame = [&](double) { player.Feed(0); };
    hooks.done = [&] { return ended; };
    world.SetPhaseTiming(options.timePhases);
    const auto start = std::chrono::steady_clock::now();
    // The cap is truncated to whole frames: the float 1/60 lies just above the exact value, so 180
    // s gives 10799 frames, not 10800.
    result.frames = engine::platform::RunHeadless(
        world, options.frameTime, static_cast<int64_t>(options.maxSeconds / options.frameTime), hooks);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.gameSeconds = world.GetTime().time;
    result.phases = world.GetPhaseTimes();
    // The handler refers to locals that die before `world` does, so it must be gone before they
    // are.
    game->OnLevelEnd.Remove(token);
    if (!ended) result.end = LevelAutoplayResult::End::TimedOut;
    return result;
}

}  // namespace app
