// ringrun: the game. With a screen it opens a window; --headless runs the whole game without
// one, at a fixed time step, as fast as possible. --screenshot draws a number of frames in the
// window at the fixed time step and writes the last one as a PNG.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AudioOutput.h"
#include "app/Autoplay.h"
#include "app/CheckLevels.h"
#include "app/KeyActions.h"
#include "app/Options.h"
#include "app/RunReport.h"
#include "app/ScriptedInput.h"
#include "app/StateHash.h"
#include "app/StopSignals.h"
#include "content/MainScene.h"
#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/PngFile.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/SdkHost.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;
constexpr int kExitContentError = 3;
constexpr int64_t kDefaultHeadlessFrames = 600;
// Enough for the first level to load and the camera to settle.
constexpr int64_t kDefaultScreenshotFrames = 90;

int Fail(const std::string& message) {
    std::fprintf(stderr, "ringrun: %s\n", message.c_str());
    return kExitBadInput;
}

// An autoplay run stops when the levels asked for have ended; without --max-frames it gives up
// after this much game time per level asked for (the longest level takes under 90 s), and
// says so.
constexpr double kAutoplaySecondsPerLevel = 600;
constexpr int kExitUnfinished = 4;

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return Fail(parsed.error);
    app::Options options = *parsed.options;
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return kExitOk;
    }
    if (options.checkLevels) {
        // Checking needs no world and no window.
        const std::filesystem::path contentDir =
            options.contentDir.empty() ? RINGRUN_CONTENT_DIR : options.contentDir;
        if (!std::filesystem::is_directory(contentDir)) {
            return Fail("the content folder " + contentDir.string() + " does not exist");
        }
        return app::CheckLevels(contentDir, std::cout, std::cerr);
    }
    const bool screenshot = !options.screenshotFile.empty();
    if (screenshot && options.headless) {
        return Fail(
            "--screenshot draws in a window: leave out --headless (without a screen, use xvfb-run -a)");
    }
    if (screenshot && options.maxFrames && *options.maxFrames == 0) {
        return Fail("--screenshot needs at least one frame (--max-frames 1 or more)");
    }
    const std::filesystem::path contentDir =
        options.contentDir.empty() ? RINGRUN_CONTENT_DIR : options.contentDir;
    if (!std::filesystem::is_directory(contentDir)) {
        return Fail("the content folder " + contentDir.string() + " does not exist");
    }
    const std::filesystem::path dataDir = engine::ResolveDataDir(options.dataDir);

    std::optional<app::ScriptedInput> input;
    if (!options.inputFile.empty()) {
        std::string error;
        input = app::ScriptedInput::Load(options.inputFile, error);
        if (!input) return Fail(error);
    }

    // The window outlives the world, whose render system draws with the window's renderer.
    engine::platform::DesktopWindow window;
    bool windowed = !options.headless;
    if (windowed) {
        engine::platform::WindowOptions windowOptions;
        if (options.width > 0) {
            windowOptions.width = options.width;
            windowOptions.height = options.height;
        }
        // A screenshot run goes as fast as it can; its frames take the fixed frame time.
        windowOptions.vsync = !screenshot;
        if (options.msaa) windowOptions.samples = *options.msaa;
        std::string error;
        if (!window.Open(windowOptions, error)) {
            if (screenshot) return Fail("--screenshot needs a screen: " + error + " (try xvfb-run -a)");
            std::fprintf(stderr, "ringrun: %s; running headless\n", error.c_str());
            windowed = false;
        }
    }

    const auto wallStart = std::chrono::steady_clock::now();
    engine::World world;
    world.SetPrefs(std::make_unique<engine::PrefsStore>(
        std::make_unique<engine::FilePrefsBackend>(dataDir / "prefs.json")));
    // Analytics events go beside the saves; the ad key is a deployment setting
    // ($RINGRUN_AD_APP_KEY, else "ad_app_key" in <data dir>/settings.json).
    engine::sdk::SdkHost::Of(world).AnalyticsSdk().SetOutputFile(dataDir / "analytics.jsonl");
    engine::sdk::SdkHost::Of(world).Settings().SetFile(dataDir / "settings.json");
    if (options.developerTools)
        engine::sdk::SdkHost::Of(world).Settings().SetDeveloperTools(*options.developerTools);
    world.Rng().Seed(options.seed ? *options.seed : std::random_device{}());
    // A headless run takes exactly the frame time it is given.
    world.GetTime().maximumDeltaTime = std::max(world.GetTime().maximumDeltaTime, options.dt);
    if (windowed) {
        window.Attach(world);
    } else {
        // Without a screen there is nothing to draw to.
        engine::RenderSystem::Of(world).SetDrawing(false);
        if (options.width > 0) engine::Screen::SetSize(options.width, options.height);
    }

    // Sound: the speakers in a window; a null device headless or with --mute; --audio-out's file.
    app::AudioOutput audio;
    if (std::string error; !audio.Start(world, options, windowed, engine::audio::OpenAlDevice::Open, error)) {
        return Fail(error);
    }

    if (const auto problems = content::RegisterScenes(world.Scenes(), contentDir); !problems.empty()) {
        for (const content::LevelError& problem : problems)
            std::fprintf(stderr, "%s\n", problem.Message().c_str());
        std::fprintf(stderr,
                     "ringrun: the levels have errors (see above; ringrun --check-levels checks them all)\n");
        return kExitContentError;
    }
    world.Scenes().LoadNow(0);

    app::RunReport report;
    report.Attach(/*keep=*/!options.reportFile.empty());
    app::KeyActions keys;
    keys.Attach();

    const int64_t screenshotFrame = options.maxFrames.value_or(kDefaultScreenshotFrames);
    engine::PixelImage shot;
    int64_t drawn = 0;
    engine::platform::FrameHooks hooks;
    std::optional<app::Autoplay> autoplay;
    if (options.autoplay) autoplay.emplace();
    const int levelsToPlay = options.levels > 0 ? options.levels : 1;
    if (autoplay) report.SetLevelLimit(levelsToPlay);
    hooks.beforeFrame = [&](double frameTime) {
        if (input) input->Feed(frameTime);
        if (autoplay) autoplay->Feed(report.LevelEnds());
    };
    // The run ends once the last level asked for has ended and its panel's button is clicked,
    // or at Ctrl-C or SIGTERM, which quit like closing the window (a pending save is written).
    app::CatchStopSignals();
    hooks.done = [&] { return app::StopSignal() != 0 || (autoplay && autoplay->Clicks() >= levelsToPlay); };
    hooks.afterFrame = [&] {
        report.AfterFrame();
        // The last frame, read before the window shows it.
        if (screenshot && ++drawn == screenshotFrame) window.ReadPixels(shot);
    };

    int64_t frames = 0;
    bool unfinished = false;
    if (windowed) {
        window.onKey = [&](engine::platform::Key key) { keys.OnKey(key); };
        engine::platform::DesktopWindow::RunOptions run;
        run.maxFrames = screenshot ? std::optional<int64_t>(screenshotFrame) : options.maxFrames;
        if (screenshot) run.fixedFrameTime = options.dt;
        frames = window.Run(run, hooks);
    } else {
        int64_t maxFrames = options.maxFrames.value_or(kDefaultHeadlessFrames);
        if (autoplay && !options.maxFrames) {
            maxFrames = static_cast<int64_t>(kAutoplaySecondsPerLevel * levelsToPlay / options.dt);
        }
        frames = engine::platform::RunHeadless(world, options.dt, maxFrames, hooks);
        if (autoplay && !options.maxFrames && autoplay->Clicks() < levelsToPlay) {
            std::fprintf(stderr,
                         "ringrun: the autoplay player reached the frame cap of %lld frames (%.0f s a level) "
                         "with %d of %d levels ended\n",
                         static_cast<long long>(maxFrames), kAutoplaySecondsPerLevel, report.LevelEnds(),
                         levelsToPlay);
            unfinished = true;
        }
    }
    // Closing quits cleanly: every behaviour hears of it, then the world goes (saves flush).
    world.SendApplicationQuit();
    keys.Detach();
    report.Detach();

    if (std::string error; !audio.Finish(error)) return Fail(error);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.reportFile.empty()) {
        const double gameSeconds = frames > 0 ? world.GetTime().time + world.GetTime().deltaTime : 0.0;
        nlohmann::json json = report.Finish(frames, gameSeconds, wallMs, world.Prefs().Content());
        json["state_hash"] = app::StateHash(world);
        if (audio.Recording()) json["sounds"] = audio.Sounds();
        std::ofstream out(options.reportFile);
        out << json.dump(2) << '\n';
        if (!out) return Fail("cannot write the report " + options.reportFile);
    }
    // Stopped by a signal: the run was cut short, as a shell expects to hear.
    if (const int signal = app::StopSignal(); signal != 0) return 128 + signal;
    if (screenshot) {
        if (shot.rgba.empty()) {
            return Fail("no screenshot: the window closed after " + std::to_string(frames) + " of " +
                        std::to_string(screenshotFrame) + " frames");
        }
        std::string error;
        if (!engine::platform::WritePng(options.screenshotFile, shot, error)) return Fail(error);
    }
    return unfinished ? kExitUnfinished : kExitOk;
}
