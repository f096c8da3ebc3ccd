// The game in a window on a virtual screen (Xvfb): it starts, draws, takes a scripted swipe
// and writes a screenshot whose colours show the sky, the track and the water where a player
// sees them. Without xvfb-run these tests are skipped; without any screen the program says so
// and runs headless.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

ProgramRun Shell(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // (x, y) from the top-left corner.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture Load(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return {};
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

// The colours of the first level's day: a light blue sky, the pink track, the blue sea.
bool IsSky(Rgb c) {
    return c.b >= 200 && c.b > c.r + 20;
}
bool IsTrack(Rgb c) {
    return c.r >= 200 && c.r > c.g + 40 && c.r > c.b + 25;
}
bool IsWater(Rgb c) {
    return c.b >= 180 && c.b > c.r + 60;
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("ringrun-window-" + std::to_string(::getpid()) + "-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The program on a virtual screen of its own. In a sanitizer build the leak check is off
    // for it: the GL driver keeps allocations to the end of the process, in libraries that
    // cannot be told apart once unloaded (memory errors are still caught).
    ProgramRun Windowed(const std::string& args) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options =
            std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
        return Shell("ASAN_OPTIONS='" + options + "' xvfb-run -a -s '-screen 0 1280x1400x24' " +
                     std::string(RINGRUN_BINARY) + " " + args + " --seed 1 --data-dir " + dir.string());
    }

    fs::path dir;
};

TEST_F(WindowRun, AScriptedSwipeStartsTheRunAndTheScreenshotShowsSkyTrackAndWater) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // A swipe up the middle of the screen (reference pixels, origin top-left) after a second.
    std::ofstream(dir / "swipe.json") << R"([
        {"t": 1.0, "type": "down", "x": 360, "y": 900},
        {"t": 1.1, "type": "move", "x": 360, "y": 700},
        {"t": 1.2, "type": "up", "x": 360, "y": 600}])";
    const fs::path shot = dir / "shot.png";
    const ProgramRun run = Windowed("--screenshot " + shot.string() + " --max-frames 150 --input " +
                                    (dir / "swipe.json").string() + " --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::ifstream reportFile(dir / "r.json");
    const nlohmann::json report = nlohmann::json::parse(reportFile);
    EXPECT_EQ(report["frames"], 150);
    bool swiped = false;
    for (const auto& e : report["events"]) swiped |= e["event"] == "first_swipe";
    EXPECT_TRUE(swiped) << report.dump();

    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 405) << "the default window is 405 x 720";
    ASSERT_EQ(p.height, 720);
    // The sky across the top.
    for (int x : {10, p.width / 2, p.width - 10}) EXPECT_TRUE(IsSky(p.At(x, 4))) << "sky at x " << x;
    // The track runs up the middle from the bottom half towards the horizon.
    int track = 0, rows = 0;
    for (int y = p.height * 35 / 100; y < p.height * 70 / 100; y += 4, ++rows)
        track += IsTrack(p.At(p.width / 2, y));
    EXPECT_GT(track, rows / 2) << "track pixels up the middle: " << track << " of " << rows;
    // The sea below on both sides.
    EXPECT_TRUE(IsWater(p.At(4, p.height - 4)));
    EXPECT_TRUE(IsWater(p.At(p.width - 4, p.height - 4)));
    // The level label at the top centre (360 x 80 reference units, 80 below the top edge):
    // its white letters stand out of the sky, and they are letters, not a filled box.
    const float s = static_cast<float>(p.width) / 720;
    int letters = 0, area = 0;
    for (int y = static_cast<int>(40 * s); y < static_cast<int>(120 * s); ++y) {
        for (int x = static_cast<int>(250 * s); x < static_cast<int>(470 * s); ++x, ++area) {
            const Rgb c = p.At(x, y);
            letters += std::min({c.r, c.g, c.b}) >= 225;
        }
    }
    EXPECT_GT(letters, 60) << "white label pixels at the top centre";
    EXPECT_LT(letters, area / 2);
    // The character stands on the track in the lower middle: a patch of clothes, skin and hair
    // that is neither track nor sky nor water.
    int figure = 0;
    for (int y = p.height * 60 / 100; y < p.height * 82 / 100; ++y) {
        for (int x = p.width / 2 - 30; x < p.width / 2 + 30; ++x) {
            const Rgb c = p.At(x, y);
            figure += !IsTrack(c) && !IsSky(c) && !IsWater(c);
        }
    }
    EXPECT_GT(figure, 300) << "character pixels in the lower middle";
}

TEST_F(WindowRun, SizeSetsTheWindowAndTheScreenshot) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = dir / "small.png";
    const ProgramRun run = Windowed("--size 270x480 --max-frames 3 --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture p = Load(shot);
    EXPECT_EQ(p.width, 270);
    EXPECT_EQ(p.height, 480);
}

TEST_F(WindowRun, TheWindowKeepsToTheGamesSixtyFramesASecond) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // A tiny window on a screen that does not wait for the display: drawn as fast as it goes,
    // it would run far above 60 frames a second. Each frame takes at least 1/60 s of the
    // clock, so 120 frames span at least 119/60 s of game time (a slow machine only adds).
    const ProgramRun run = Windowed("--size 72x128 --max-frames 120 --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dir / "r.json");
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["frames"], 120);
    EXPECT_GE(report["game_seconds"].get<double>(), 1.9);
}

TEST_F(WindowRun, MultisamplingOnlySmoothsTheEdges) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The same frame without multisampling, with it, and as chosen for the device.
    std::vector<Picture> pictures;
    for (const char* msaa : {"--msaa 0", "--msaa 4", ""}) {
        SCOPED_TRACE(msaa);
        const fs::path shot = dir / "msaa.png";
        const ProgramRun run =
            Windowed(std::string(msaa) + " --size 270x480 --max-frames 40 --screenshot " + shot.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        pictures.push_back(Load(shot));
        ASSERT_EQ(pictures.back().width, 270);
    }
    // Pixels that differ by more than a blend of neighbours would: edges only, a few percent.
    const auto differing = [](const Picture& a, const Picture& b) {
        int count = 0;
        for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
            int most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(a.rgb[i + k] - b.rgb[i + k]));
            count += most > 8;
        }
        return count;
    };
    const int pixels = 270 * 480;
    EXPECT_LT(differing(pictures[0], pictures[1]), pixels / 20);
    EXPECT_LT(differing(pictures[0], pictures[2]), pixels / 20);
}

TEST_F(WindowRun, WithoutAScreenTheGameRunsHeadlessAndAScreenshotIsRefused) {
    const std::string noScreen = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RINGRUN_BINARY) +
                                 " --seed 1 --data-dir " + dir.string();
    const ProgramRun headless = Shell(noScreen + " --max-frames 5 --report " + (dir / "r.json").string());
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(headless.output.find("running headless"), std::string::npos) << headless.output;
    EXPECT_TRUE(fs::exists(dir / "r.json"));

    const ProgramRun shot = Shell(noScreen + " --screenshot " + (dir / "x.png").string());
    EXPECT_EQ(shot.exitCode, 2) << shot.output;
    EXPECT_NE(shot.output.find("ringrun: --screenshot needs a screen"), std::string::npos) << shot.output;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

}  // namespace
