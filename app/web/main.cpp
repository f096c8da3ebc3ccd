// ringrun in the browser: the game on the page's canvas. Its options come from the page's
// address (?autoplay=1&levels=3&seed=1&dt=0.0166), the same names as the program's command
// line; its saves live in the browser's storage. main sets the game up and returns; the page
// then runs one frame per animation frame. window.ringrun.report() (web/ringrun-page.js) asks
// ringrun_report_json for the report of --report at any moment.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/AudioOutput.h"
#include "app/Autoplay.h"
#include "app/KeyActions.h"
#include "app/Options.h"
#include "app/RunReport.h"
#include "app/StateHash.h"
#include "content/MainScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/web/LocalStoragePrefsBackend.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebPage.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/sdk/DeploymentSettings.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/InputField.h"
#include "game/GameC.h"
#include "levels/LevelsController.h"
#include "save/SLS.h"

namespace {

namespace page = engine::platform::page;

// Analytics lines kept in the browser's storage (the newest).
constexpr int kAnalyticsKept = 200;
constexpr const char* kAnalyticsKey = "ringrun.analytics";
constexpr int kLightTapMilliseconds = 20;
// An autoplay page stops when the levels asked for have ended; without max-frames it gives up
// after this much game time per level asked for (the longest level takes under 90 s).
constexpr double kAutoplaySecondsPerLevel = 600;

// Everything the page keeps between frames: main returns before the first one.
struct WebGame {
    app::Options options;
    engine::platform::WebCanvas canvas;  // outlives the world, whose render system draws with it
    std::unique_ptr<engine::World> world;
    app::RunReport report;
    app::KeyActions keys;
    app::AudioOutput audio;
    std::optional<app::Autoplay> autoplay;
    bool interactive = false;
    bool finished = false;
    nlohmann::json finalReport;
    double startMs = 0;
    uint64_t loadedToken = 0;
};

WebGame* gGame = nullptr;

double GameSeconds(const engine::World& world, int64_t frames) {
    return frames > 0 ? world.GetTime().time + world.GetTime().deltaTime : 0.0;
}

// Shown on the page and written to the console as an error.
void Refuse(const std::string& text) {
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::fprintf(stderr, "ringrun: %s\n", text.substr(start, end - start).c_str());
        start = end + 1;
    }
    page::ShowMessage(text);
}

void Finish(int64_t frames) {
    WebGame& game = *gGame;
    // Ending the run quits the game cleanly: every behaviour hears of it, saves are written.
    game.world->SendApplicationQuit();
    game.keys.Detach();
    game.report.Detach();
    game.finalReport = game.report.Finish(frames, GameSeconds(*game.world, frames),
                                          emscripten_get_now() - game.startMs, game.world->Prefs().Content());
    game.finalReport["state_hash"] = app::StateHash(*game.world);
    game.finished = true;
    page::NoteStopped(frames);
}

}  // namespace

// The report JSON of the run so far (or of the finished run), for window.ringrun.report().
extern "C" EMSCRIPTEN_KEEPALIVE const char* ringrun_report_json() {
    static std::string text;
    if (!gGame || !gGame->world) {
        text = "null";
    } else if (gGame->finished) {
        text = gGame->finalReport.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        const int64_t frames = gGame->canvas.Frames();
        nlohmann::json report =
            gGame->report.Snapshot(frames, GameSeconds(*gGame->world, frames),
                                   emscripten_get_now() - gGame->startMs, gGame->world->Prefs().Content());
        report["state_hash"] = app::StateHash(*gGame->world);
        text = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text.c_str();
}

// What a tester looks at between frames, for window.ringrun.state(): the frames run, the game
// time, whether the game is paused, the character's position, the ring count, the save record
// as the game holds it (the stored one may be a moment behind it), and the text of the field
// being typed in, if any.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ringrun_state_json() {
    static std::string text;
    nlohmann::json state = nlohmann::json::object();
    if (gGame && gGame->world && !gGame->finished) {
        const engine::World& world = *gGame->world;
        state["frames"] = gGame->canvas.Frames();
        state["game_seconds"] = world.GetTime().time;
        state["paused"] = gGame->canvas.Paused();
        if (const GameC* game = GameC::Instance()) {
            state["rings"] = game->RingCount();
            if (const engine::Transform* player = game->playerTransform.Get()) {
                const engine::Vec3 p = player->Position();
                state["player"] = {p.x, p.y, p.z};
            }
        }
        state["record"] = SLS::Data().ToJson();
        if (const engine::ui::InputField* field = engine::ui::InputField::Focused())
            state["typing"] = field->Text();
    }
    text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

int main() {
    std::vector<std::string> args = app::ArgsFromQuery(page::Query());
    // The page's own parameter: frames per animation frame with a fixed time step.
    int framesPerStep = 1;
    if (auto it = std::find(args.begin(), args.end(), "--steps"); it != args.end()) {
        if (it + 1 == args.end() || (framesPerStep = std::atoi((it + 1)->c_str())) < 1 ||
            framesPerStep > 100) {
            Refuse("the page's address asks for steps, which needs a whole number from 1 to 100");
            return 0;
        }
        args.erase(it, it + 2);
    }
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.options) {
        Refuse("the page's address asks for something the game cannot do: " + parsed.error);
        return 0;
    }
    const app::Options& options = *parsed.options;
    for (const char* fileOption :
         {"--headless", "--check-levels", "--help", "--data-dir", "--content", "--input", "--report",
          "--screenshot", "--size", "--audio-out", "--msaa"}) {
        if (std::find(args.begin(), args.end(), fileOption) != args.end()) {
            Refuse(std::string("the page's address asks for ") + (fileOption + 2) +
                   ", which only the ringrun program offers");
            return 0;
        }
    }
    const bool fixedStep = options.autoplay || std::find(args.begin(), args.end(), "--dt") != args.end();

    gGame = new WebGame();  // lives as long as the page
    WebGame& game = *gGame;
    game.options = options;
    game.startMs = emscripten_get_now();

    std::string error;
    engine::platform::CanvasOptions canvasOptions;
    canvasOptions.preserveDrawingBuffer = page::Config("preserveDrawingBuffer") == "1";
    if (!game.canvas.Open(canvasOptions, error)) {
        Refuse(error);
        return 0;
    }

    // The ad app key is the page's configuration; like every deployment setting it is never logged.
    if (const std::string key = page::Config("adAppKey"); !key.empty())
        setenv(std::string(engine::sdk::DeploymentSettings::kAdAppKeyVariable).c_str(), key.c_str(), 1);

    game.world = std::make_unique<engine::World>();
    engine::World& world = *game.world;
    world.SetPrefs(
        std::make_unique<engine::PrefsStore>(std::make_unique<engine::platform::LocalStoragePrefsBackend>()));
    engine::sdk::SdkHost::Of(world).AnalyticsSdk().SetLineSink([](const std::string& line) {
        page::ConsoleLine("analytics: " + line);
        std::string storageError;
        static bool warned = false;
        if (!engine::platform::StorageAppendLine(kAnalyticsKey, line, kAnalyticsKept, storageError) &&
            !warned) {
            warned = true;
            engine::Debug::LogWarning("analytics: the browser's storage refused the event log (" +
                                      storageError + ")");
        }
    });
    if (options.developerTools)
        engine::sdk::SdkHost::Of(world).Settings().SetDeveloperTools(*options.developerTools);
    engine::sdk::Haptics::SetDevice([] { page::Vibrate(kLightTapMilliseconds); });
    world.Rng().Seed(options.seed ? *options.seed : std::random_device{}());
    world.GetTime().maximumDeltaTime = std::max(world.GetTime().maximumDeltaTime, options.dt);
    game.canvas.Attach(world);

    // Sound: the page's OpenAL, or silence with ?mute=1. Browsers let sound start only inside
    // a touch, click or key handler, and a hidden page sleeps.
    if (std::string audioError;
        !game.audio.Start(world, options, true, engine::audio::OpenAlDevice::Open, audioError)) {
        Refuse(audioError);
        return 0;
    }
    game.canvas.onGesture = [] { engine::audio::AudioSystem::Of(*gGame->world).Resume(); };
    game.canvas.onVisibility = [](bool hidden) {
        engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(*gGame->world);
        if (hidden)
            audio.Suspend();
        else
            audio.Resume();
    };

    if (const auto problems = content::RegisterScenes(world.Scenes(), RINGRUN_CONTENT_DIR);
        !problems.empty()) {
        std::string text = "The levels have errors:";
        for (const content::LevelError& problem : problems) text += "\n" + problem.Message();
        Refuse(text);
        return 0;
    }
    world.Scenes().LoadNow(0);

    game.report.Attach();
    game.keys.Attach();
    if (LevelsController* levels = LevelsController::Instance())
        game.loadedToken = levels->OnLevelLoaded.Add([&game] { game.interactive = true; });
    if (options.autoplay) game.autoplay.emplace();
    const int levelsToPlay = options.levels > 0 ? options.levels : 1;
    if (game.autoplay) game.report.SetLevelLimit(levelsToPlay);

    engine::platform::FrameHooks hooks;
    hooks.beforeFrame = [](double) {
        if (gGame->autoplay) gGame->autoplay->Feed(gGame->report.LevelEnds());
    };
    hooks.afterFrame = [] {
        gGame->report.AfterFrame();
        page::NoteFrame(gGame->canvas.Frames(), gGame->interactive);
    };
    if (game.autoplay) hooks.done = [levelsToPlay] { return gGame->autoplay->Clicks() >= levelsToPlay; };
    game.canvas.onKey = [](engine::platform::Key key) { gGame->keys.OnKey(key); };

    engine::platform::WebCanvas::RunOptions run;
    run.maxFrames = options.maxFrames;
    if (game.autoplay && !options.maxFrames)
        run.maxFrames = static_cast<int64_t>(kAutoplaySecondsPerLevel * levelsToPlay / options.dt);
    if (fixedStep) run.fixedFrameTime = options.dt;
    run.framesPerStep = framesPerStep;
    game.canvas.Start(run, std::move(hooks), [](int64_t frames) { Finish(frames); });
    return 0;
}
