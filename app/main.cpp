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

// What is wrong with the screenshot options, if anything: a screenshot is drawn in a window,
// from at least one frame.
std::optional<std::string> ScreenshotProblem(const app::Options& options) {
    if (options.screenshotFile.empty()) return std::nullopt;
    if (options.headless)
        return "--screenshot draws in a window: leave out --headless (without a screen, use xvfb-run -a)";
    if (options.maxFrames && *options.maxFrames == 0)
        return "--screenshot needs at least one frame (--max-frames 1 or more)";
    return std::nullopt;
}

// The content folder: --content, else the one the program was built with. Empty, with the
// reason in `error`, when it is not there.
std::optional<std::filesystem::path> ContentFolder(const app::Options& options, std::string& error) {
    const std::filesystem::path dir = options.contentDir.empty() ? RINGRUN_CONTENT_DIR : options.contentDir;
    if (!std::filesystem::is_directory(dir)) {
        error = "the content folder " + dir.string() + " does not exist";
        return std::nullopt;
    }
    return dir;
}

// The frame a screenshot is taken from (the last one drawn).
int64_t ScreenshotFrame(const app::Options& options) {
    return options.maxFrames.value_or(kDefaultScreenshotFrames);
}

// Opens the window unless the run is headless. Where none opens the run goes on headless and
// says so, but a screenshot cannot: false, with the message in `error`.
bool OpenWindow(engine::platform::DesktopWindow& window, const app::Options& options, bool& windowed,
                std::string& error) {
    windowed = !options.headless;
    if (!windowed) return true;
    const bool screenshot = !options.screenshotFile.empty();
    engine::platform::WindowOptions windowOptions;
    if (options.width > 0) {
        windowOptions.width = options.width;
        windowOptions.height = options.height;
    }
    // A screenshot run goes as fast as it can; its frames take the fixed frame time.
    windowOptions.vsync = !screenshot;
    if (options.msaa) windowOptions.samples = *options.msaa;
    std::string reason;
    if (!window.Open(windowOptions, reason)) {
        if (screenshot) {
            error = "--screenshot needs a screen: " + reason + " (try xvfb-run -a)";
            return false;
        }
        std::fprintf(stderr, "ringrun: %s; running headless\n", reason.c_str());
        windowed = false;
    }
    return true;
}

// The world's services as the options set them: the saves, analytics and settings in the
// data folder, the seed, the frame time, and the window to draw in (or no drawing at all).
void SetUpWorld(engine::World& world, const app::Options& options, const std::filesystem::path& dataDir,
                engine::platform::DesktopWindow& window, bool windowed) {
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
}

// Registers the main scene and the levels of the content folder; false, after naming every
// problem of the level files, when there are any.
bool RegisterContent(engine::World& world, const std::filesystem::path& contentDir) {
    const auto problems = content::RegisterScenes(world.Scenes(), contentDir);
    if (problems.empty()) return true;
    for (const content::LevelError& problem : problems)
        std::fprintf(stderr, "%s\n", problem.Message().c_str());
    std::fprintf(stderr,
                 "ringrun: the levels have errors (see above; ringrun --check-levels checks them all)\n");
    return false;
}

// How a run of frames ended.
struct RunEnd {
    int64_t frames = 0;
    // An autoplay run gave up at its frame cap before its levels had ended.
    bool unfinished = false;
};

// Plays the loaded game: scripted input and the autoplay player feed each frame, the report
// watches it, and a screenshot run keeps its last frame in `shot`. The run ends once the last
// level asked for has ended and its panel's button is clicked, at the frame limit, when the
// window closes, or at Ctrl-C or SIGTERM, which quit like closing the window.
RunEnd PlayFrames(const app::Options& options, engine::World& world, engine::platform::DesktopWindow& window,
                  bool windowed, std::optional<app::ScriptedInput>& input, app::RunReport& report,
                  app::KeyActions& keys, engine::PixelImage& shot) {
    const bool screenshot = !options.screenshotFile.empty();
    const int64_t screenshotFrame = ScreenshotFrame(options);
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
    // A pending save is written as the run quits.
    app::CatchStopSignals();
    hooks.done = [&] { return app::StopSignal() != 0 || (autoplay && autoplay->Clicks() >= levelsToPlay); };
    hooks.afterFrame = [&] {
        report.AfterFrame();
        // The last frame, read before the window shows it.
        if (screenshot && ++drawn == screenshotFrame) window.ReadPixels(shot);
    };

    RunEnd end;
    if (windowed) {
        window.onKey = [&](engine::platform::Key key) { keys.OnKey(key); };
        engine::platform::DesktopWindow::RunOptions run;
        run.maxFrames = screenshot ? std::optional<int64_t>(screenshotFrame) : options.maxFrames;
        if (screenshot) run.fixedFrameTime = options.dt;
        end.frames = window.Run(run, hooks);
        return end;
    }
    int64_t maxFrames = options.maxFrames.value_or(kDefaultHeadlessFrames);
    if (autoplay && !options.maxFrames) {
        maxFrames = static_cast<int64_t>(kAutoplaySecondsPerLevel * levelsToPlay / options.dt);
    }
    end.frames = engine::platform::RunHeadless(world, options.dt, maxFrames, hooks);
    if (autoplay && !options.maxFrames && autoplay->Clicks() < levelsToPlay) {
        std::fprintf(stderr,
                     "ringrun: the autoplay player reached the frame cap of %lld frames (%.0f s a level) "
                     "with %d of %d levels ended\n",
                     static_cast<long long>(maxFrames), kAutoplaySecondsPerLevel, report.LevelEnds(),
                     levelsToPlay);
        end.unfinished = true;
    }
    return end;
}

// Writes the --report file: the run's record, the final state's hash and the sounds played.
// False, with the message in `error`, when the file cannot be written.
bool WriteReport(const std::string& file, app::RunReport& report, engine::World& world, const RunEnd& end,
                 double wallMs, const app::AudioOutput& audio, std::string& error) {
    const double gameSeconds = end.frames > 0 ? world.GetTime().time + world.GetTime().deltaTime : 0.0;
    nlohmann::json json = report.Finish(end.frames, gameSeconds, wallMs, world.Prefs().Content());
    json["state_hash"] = app::StateHash(world);
    if (audio.Recording()) json["sounds"] = audio.Sounds();
    std::ofstream out(file);
    out << json.dump(2) << '\n';
    if (!out) {
        error = "cannot write the report " + file;
        return false;
    }
    return true;
}

// Writes the screenshot run's last frame as a PNG; false, with the message in `error`, when
// there is none or it cannot be written.
bool WriteScreenshot(const app::Options& options, const engine::PixelImage& shot, const RunEnd& end,
                     std::string& error) {
    if (shot.rgba.empty()) {
        error = "no screenshot: the window closed after " + std::to_string(end.frames) + " of " +
                std::to_string(ScreenshotFrame(options)) + " frames";
        return false;
    }
    return engine::platform::WritePng(options.screenshotFile, shot, error);
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return Fail(parsed.error);
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return kExitOk;
    }
    // Checking the levels needs no world and no window, and takes no screenshot.
    if (!options.checkLevels) {
        if (const auto problem = ScreenshotProblem(options)) return Fail(*problem);
    }
    std::string error;
    const std::optional<std::filesystem::path> contentDir = ContentFolder(options, error);
    if (!contentDir) return Fail(error);
    if (options.checkLevels) return app::CheckLevels(*contentDir, std::cout, std::cerr);
    const std::filesystem::path dataDir = engine::ResolveDataDir(options.dataDir);

    std::optional<app::ScriptedInput> input;
    if (!options.inputFile.empty()) {
        input = app::ScriptedInput::Load(options.inputFile, error);
        if (!input) return Fail(error);
    }

    // The window outlives the world, whose render system draws with the window's renderer.
    engine::platform::DesktopWindow window;
    bool windowed = false;
    if (!OpenWindow(window, options, windowed, error)) return Fail(error);

    const auto wallStart = std::chrono::steady_clock::now();
    engine::World world;
    SetUpWorld(world, options, dataDir, window, windowed);
    // Sound: the speakers in a window; a null device headless or with --mute; --audio-out's file.
    app::AudioOutput audio;
    if (!audio.Start(world, options, windowed, engine::audio::OpenAlDevice::Open, error)) return Fail(error);
    if (!RegisterContent(world, *contentDir)) return kExitContentError;
    world.Scenes().LoadNow(0);

    app::RunReport report;
    report.Attach(/*keep=*/!options.reportFile.empty());
    app::KeyActions keys;
    keys.Attach();
    engine::PixelImage shot;
    const RunEnd end = PlayFrames(options, world, window, windowed, input, report, keys, shot);
    // Closing quits cleanly: every behaviour hears of it, then the world goes (saves flush).
    world.SendApplicationQuit();
    keys.Detach();
    report.Detach();

    if (!audio.Finish(error)) return Fail(error);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.reportFile.empty() &&
        !WriteReport(options.reportFile, report, world, end, wallMs, audio, error))
        return Fail(error);
    // Stopped by a signal: the run was cut short, as a shell expects to hear.
    if (const int signal = app::StopSignal(); signal != 0) return 128 + signal;
    if (!options.screenshotFile.empty() && !WriteScreenshot(options, shot, end, error)) return Fail(error);
    return end.unfinished ? kExitUnfinished : kExitOk;
}
