// Drawing a full level: a long track (16 pieces with corners and bridges, built by the level
// builder), the day scenery, N pickups along the track (rings, diamonds, obstacles), 8 gates
// with see-through panels, 10 see-through multiplier zones before the finish and one
// character neck morphing every frame. A camera flies along the track, as the game camera
// follows a run, over F frames.
//
//   bench_render                    N = 300, F = 600
//   bench_render --objects N --frames F [--screenshot FILE]   (FILE: the multisampled run's
//                                                              frame a third of the way along)
//
// Lines:
//   RESULT bench=render part=cpu ...  gathering a frame on the CPU (what the render system does
//                                     in phase 7 before a back end draws): ms per frame, the
//                                     draw calls, batches and instances of the frames (max)
//   RESULT bench=render part=gl ...   the GL back end in a hidden 720 x 1280 window with and
//                                     without 4x multisampling: frames per second (the whole
//                                     frame: the world's tick, gathering, drawing, the swap) and
//                                     the draw calls it issued (max). Needs a display: run it
//                                     under `xvfb-run -a` on a machine without one.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/Environments.h"
#include "content/LevelBuilder.h"
#include "content/LevelFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "levels/EnvironementController.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr const char* kLevel = R"({
    "version": 1, "name": "Bench",
    "track": [
        {"type": "straight", "length": 24, "width": 4},
        {"type": "corner", "turn": "right"},
        {"type": "straight", "length": 20, "width": 4},
        {"type": "bridge", "length": 10, "width": 1.4},
        {"type": "straight", "length": 20, "width": 5},
        {"type": "corner", "turn": "left"},
        {"type": "straight", "length": 24, "width": 4},
        {"type": "bridge", "length": 8, "width": 1.2, "offset": 1},
        {"type": "straight", "length": 20, "width": 4},
        {"type": "corner", "turn": "left"},
        {"type": "straight", "length": 20, "width": 6},
        {"type": "corner", "turn": "right"},
        {"type": "straight", "length": 24, "width": 4},
        {"type": "bridge", "length": 10, "width": 1.4},
        {"type": "straight", "length": 20, "width": 4},
        {"type": "straight", "length": 20, "width": 8}
    ],
    "fall": {"depth": 3},
    "finish": {"length": 20, "width": 8, "center": 6},
    "objects": []
})";

std::shared_ptr<engine::Material> Paint(Color color, bool transparent = false) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    m->transparent = transparent;
    return m;
}

std::shared_ptr<const engine::Mesh> Share(engine::Mesh mesh) {
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

GameObject* Show(const char* name, engine::Transform* parent, Vec3 local,
                 std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                 Vec3 scale = Vec3(1)) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(local);
    object->GetTransform()->SetLocalScale(scale);
    object->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

struct Scene {
    std::vector<engine::Transform*> pieces;  // track pieces in order, for the camera's path
    engine::Transform* camera = nullptr;
    engine::SkinnedMeshRenderer* neck = nullptr;
};

Scene Build(engine::World& world, int objects) {
    Scene s;
    engine::Scene* scene = world.Scenes().CreateScene("Bench");
    world.Scenes().SetActiveScene(scene);
    world.BeginBuild(scene);

    // The scenery of the first environment; its controller stays asleep (no game runs).
    GameObject* controllerObject = GameObject::Create("EnvironementController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<EnvironementController>();
    content::BuildEnvironments(*controller);
    const EnvironementState& day = controller->EnvironementStates.at(0);
    scene->Render().fogColor = day.fogColor;
    scene->Render().fogDensity = day.fogDencity;
    scene->Render().skybox = day.SkyBox;
    for (const auto& water : controller->waters) water->GetGameObject()->SetActive(false);
    controller->waters.at(day.whaterIndex)->GetGameObject()->SetActive(true);
    controller->fogPlane->GetGameObject()->SetActive(false);

    const content::LevelLoad load = content::LoadLevelText(kLevel, "bench.json");
    if (!load.level) {
        std::fprintf(stderr, "bench_render: %s\n", load.errors.at(0).Message().c_str());
        std::exit(3);
    }
    const content::BuiltLevel level = content::BuildLevel(*load.level);
    for (GameObject* piece : level.pieces) s.pieces.push_back(piece->GetTransform());
    s.pieces.push_back(level.finish->GetTransform());

    const auto ring = Share(engine::Primitives::Torus(0.45f, 0.12f, 16, 6));
    const auto diamond = Share(engine::Primitives::Octahedron(0.35f));
    const auto block = Share(engine::Primitives::Box(Vec3(1)));
    const auto post = Share(engine::Primitives::Cylinder(0.15f, 2.5f, 8));
    const auto gold = Paint({1, 0.8f, 0.2f, 1}), cyan = Paint({0.3f, 0.9f, 1, 1}),
               red = Paint({1, 0.3f, 0.3f, 1});
    const auto white = Paint({1, 1, 1, 1});
    const auto plus = Paint({0.3f, 0.6f, 1, 0.45f}, true), minus = Paint({1, 0.3f, 0.3f, 0.45f}, true);

    // Pickups spread evenly over the pieces (not the finish), on alternating sides.
    const size_t trackPieces = level.pieces.size();
    for (int i = 0; i < objects; ++i) {
        engine::Transform* piece =
            level.pieces[static_cast<size_t>(i) * trackPieces / objects]->GetTransform();
        const auto* ground = piece->GetGameObject()->GetComponent<engine::BoxCollider>();
        const float along = (static_cast<float>(i % 7) / 7.0f - 0.45f) * ground->size.z;
        const float side = (i % 3 - 1) * ground->size.x * 0.3f;
        const int kind = i % 10;
        if (kind < 7) {
            Show("Ring", piece, {side, 0.15f, along}, ring, gold);
        } else if (kind < 9) {
            Show("Diamond", piece, {side, 0.8f, along}, diamond, cyan);
        } else {
            Show("Obstacle", piece, {side, 0.5f, along}, block, red, Vec3(1));
        }
    }
    // Gates: two posts and a see-through panel, across every other piece.
    for (size_t p = 0; p < trackPieces && p < 16; p += 2) {
        engine::Transform* piece = level.pieces[p]->GetTransform();
        const float half = piece->GetGameObject()->GetComponent<engine::BoxCollider>()->size.x * 0.5f;
        GameObject* gate = GameObject::Create("Gate", piece);
        for (float x : {-half, half}) Show("Post", gate->GetTransform(), {x, 1.25f, 0}, post, white);
        Show("Panel", gate->GetTransform(), {0, 1.25f, 0}, block, p % 4 ? minus : plus,
             {half * 2, 2.5f, 0.1f});
    }
    // Multiplier zones: see-through bands across the finish.
    for (int z = 0; z < 10; ++z) {
        Show("Multiplier", level.finish->GetTransform(), {0, 0.02f, -9.0f + 1.9f * z}, block,
             Paint({1.0f - 0.08f * z, 0.4f + 0.05f * z, 0.8f, 0.5f}, true), {8, 0.04f, 1.8f});
    }

    // A character's neck that stretches every frame (a morphed mesh, drawn alone).
    auto neckMesh = std::make_shared<engine::Mesh>(engine::Primitives::Capsule(0.3f, 2, 10));
    engine::Primitives::AddStretchBlendShape(*neckMesh, "Stretch", {0, 1, 0}, 0, 2);
    GameObject* character = GameObject::Create("Character");
    character->GetTransform()->SetPosition({0, 1, 2});
    s.neck = character->AddComponent<engine::SkinnedMeshRenderer>(neckMesh);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 60;
    s.camera = camera->GetTransform();
    world.EndBuild();
    return s;
}

// The camera `t` (0..1) of the way along the track: behind and above the track's centre line,
// looking ahead, as the game camera follows the character.
void Fly(Scene& s, float t) {
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(s.pieces.size() - 1);
    const size_t i = std::min(static_cast<size_t>(along), s.pieces.size() - 2);
    const float k = along - static_cast<float>(i);
    const Vec3 a = s.pieces[i]->Position(), b = s.pieces[i + 1]->Position();
    const Vec3 at = a + (b - a) * k;
    const Vec3 forward = glm::normalize(glm::length(b - a) > 0 ? b - a : Vec3(0, 0, 1));
    s.camera->SetPosition(at - forward * 7.0f + Vec3(0, 5, 0));
    s.camera->LookAt(at + forward * 4.0f);
    s.neck->SetBlendShapeWeight(0, 50 + 50 * std::sin(t * 40));
}

struct Counts {
    int drawCalls = 0, batches = 0, instances = 0;
    int64_t triangles = 0;
    void Max(const engine::RenderStats& s) {
        drawCalls = std::max(drawCalls, s.drawCalls);
        batches = std::max(batches, s.batches);
        instances = std::max(instances, s.instances);
        triangles = std::max(triangles, s.triangles);
    }
};

void Cpu(int objects, int frames) {
    engine::World world;
    engine::Screen::SetSize(720, 1280);
    Scene s = Build(world, objects);
    engine::RenderSystem& render = engine::RenderSystem::Of(world);
    Counts counts;
    double seconds = 0;
    for (int f = 0; f < frames; ++f) {
        Fly(s, static_cast<float>(f) / static_cast<float>(frames - 1));
        const auto start = Clock::now();
        const engine::RenderFrame& frame = render.Gather();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        counts.Max(engine::StatsOf(frame));
    }
    std::printf(
        "RESULT bench=render part=cpu objects=%d frames=%d gather_ms_per_frame=%.4f draw_calls_max=%d "
        "batches_max=%d instances_max=%d triangles_max=%lld\n",
        objects, frames, seconds * 1000 / frames, counts.drawCalls, counts.batches, counts.instances,
        static_cast<long long>(counts.triangles));
    std::fflush(stdout);
}

void Gl(int objects, int frames, int samples, const std::string& screenshot) {
    engine::platform::DesktopWindow window;
    engine::platform::WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    options.visible = false;
    options.samples = samples;
    std::string error;
    if (!window.Open(options, error)) {
        std::printf("RESULT bench=render part=gl skipped=\"%s (run it under xvfb-run -a)\"\n", error.c_str());
        std::fflush(stdout);
        return;
    }
    engine::World world;
    window.Attach(world);
    Scene s = Build(world, objects);
    engine::RenderSystem& render = engine::RenderSystem::Of(world);
    Counts counts;
    int frame = 0;
    engine::platform::FrameHooks hooks;
    hooks.beforeFrame = [&](double) { Fly(s, static_cast<float>(frame) / static_cast<float>(frames - 1)); };
    engine::PixelImage shot;
    hooks.afterFrame = [&] {
        if (!screenshot.empty() && frame == frames / 3) window.ReadPixels(shot);
        ++frame;
        counts.Max(render.LastStats());
    };
    engine::platform::DesktopWindow::RunOptions run;
    run.maxFrames = frames;
    run.fixedFrameTime = 1.0f / 60.0f;
    const auto start = Clock::now();
    const int64_t ran = window.Run(run, hooks);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "RESULT bench=render part=gl size=%dx%d samples=%d framebuffer_samples=%d objects=%d frames=%lld "
        "fps=%.1f "
        "ms_per_frame=%.3f draw_calls_max=%d triangles_max=%lld gl=\"%s\"\n",
        window.FramebufferWidth(), window.FramebufferHeight(), samples, window.Samples(), objects,
        static_cast<long long>(ran), ran / seconds, seconds * 1000 / ran, counts.drawCalls,
        static_cast<long long>(counts.triangles), window.GlDescription().c_str());
    std::fflush(stdout);
    if (!screenshot.empty() && !engine::platform::WritePng(screenshot, shot, error)) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    int objects = 300, frames = 600;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--objects") == 0 && hasValue) {
            objects = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            screenshot = argv[++i];
        } else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) {
            // scripts/bench passes the library benchmarks' options to every program.
        } else {
            std::fprintf(stderr, "usage: bench_render [--objects N] [--frames F] [--screenshot FILE]\n");
            return 2;
        }
    }
    if (objects < 1 || frames < 2) {
        std::fprintf(stderr, "bench_render: --objects needs at least 1 and --frames at least 2\n");
        return 2;
    }
    Cpu(objects, frames);
    Gl(objects, frames, 4, screenshot);
    Gl(objects, frames, 0, {});
    return 0;
}
