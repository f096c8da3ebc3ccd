// ringrun: the game. With a screen it opens a window; --headless runs the whole game without
// one, at a fixed time step, as fast as possible.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/CheckLevels.h"
#include "app/Options.h"
#include "app/RunReport.h"
#include "app/ScriptedInput.h"
#include "content/MainScene.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;
constexpr int kExitContentError = 3;
constexpr int64_t kDefaultHeadlessFrames = 600;

int Fail(const std::string& message) {
    std::fprintf(stderr, "ringrun: %s\n", message.c_str());
    return kExitBadInput;
}

// Options that are parsed already but whose feature comes later.
std::string NotYetAvailable(const app::Options& o) {
    if (o.autoplay) return "--autoplay";
    if (o.levels > 0) return "--levels";
    if (!o.screenshotFile.empty()) return "--screenshot";
    if (o.width > 0) return "--size";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return Fail(parsed.error);
    app::Options options = *parsed.options;
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return kExitOk;
    }
    if (const std::string option = NotYetAvailable(options); !option.empty()) {
        return Fail(option + " is not available yet in this version");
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
    if (!options.headless) {
        std::fprintf(stderr, "ringrun: the window is not available yet in this version; running headless\n");
        options.headless = true;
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

    const auto wallStart = std::chrono::steady_clock::now();
    engine::World world;
    world.SetPrefs(std::make_unique<engine::PrefsStore>(
        std::make_unique<engine::FilePrefsBackend>(dataDir / "prefs.json")));
    world.Rng().Seed(options.seed ? *options.seed : std::random_device{}());
    // A headless run takes exactly the frame time it is given.
    world.GetTime().maximumDeltaTime = std::max(world.GetTime().maximumDeltaTime, options.dt);

    if (const auto problems = content::RegisterScenes(world.Scenes(), contentDir); !problems.empty()) {
        for (const content::LevelError& problem : problems) std::fprintf(stderr, "%s\n", problem.Message().c_str());
        std::fprintf(stderr, "ringrun: the levels have errors (see above; ringrun --check-levels checks them all)\n");
        return kExitContentError;
    }
    world.Scenes().LoadNow(0);

    app::RunReport report;
    report.Attach();
    const int64_t maxFrames = options.maxFrames.value_or(kDefaultHeadlessFrames);
    int64_t frames = 0;
    for (; frames < maxFrames; ++frames) {
        // The game time the coming frame will have (the first frame has 0).
        if (input) input->Feed(frames == 0 ? 0.0 : world.GetTime().time + options.dt);
        world.Tick(options.dt);
        report.AfterFrame();
    }
    world.SendApplicationQuit();
    report.Detach();

    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    if (!options.reportFile.empty()) {
        const double gameSeconds = frames > 0 ? world.GetTime().time + world.GetTime().deltaTime : 0.0;
        const nlohmann::json json = report.Finish(frames, gameSeconds, wallMs, world.Prefs().Content());
        std::ofstream out(options.reportFile);
        out << json.dump(2) << '\n';
        if (!out) return Fail("cannot write the report " + options.reportFile);
    }
    return kExitOk;
}
