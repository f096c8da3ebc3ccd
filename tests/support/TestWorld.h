// TestWorld: a fresh engine world for one test, stepped at a fixed frame time.
//
//   TestWorld w;                        // a world with one empty active scene
//   auto* go = w.Create("Player");
//   w.Step();                           // one frame
//   w.Simulate(2.0);                    // frames until 2 more seconds of game time passed
//   w.Swipe({360, 640}, {560, 640});    // a finger down, moved and up: a frame each
//   w.Get<Button>("WinButton")->...     // an object's component, found by the object's name
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/sdk/Haptics.h"

class TestWorld {
public:
    explicit TestWorld(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {
        engine::Debug::Clear();
        engine::Debug::SetEchoLevel(static_cast<int>(engine::LogLevel::Error) + 1);
        engine::sdk::Haptics::HapticsEnabled = true;
        engine::sdk::Haptics::ResetCount();
        world_ = std::make_unique<engine::World>();
        scene_ = world_->Scenes().CreateScene("Test");
    }
    ~TestWorld() { world_.reset(); }

    engine::World& World() { return *world_; }
    engine::Scene& Scene() { return *scene_; }
    float FrameTime() const { return frameTime_; }
    // Index of the frame that ran last (-1 before the first Step).
    int Frame() const { return world_->GetTime().frameCount; }
    double Now() const { return world_->GetTime().time; }

    engine::GameObject* Create(std::string name = "Object", engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(std::move(name), parent);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick(frameTime_);
    }
    // Runs frames until `seconds` more of game time have passed.
    void Simulate(double seconds) { Step(static_cast<int>(std::lround(seconds / frameTime_))); }

    // The pointer (mouse or first finger) as the platform reports it: screen pixels, origin
    // bottom-left. SetPointer only reports it; the UI event system hears of it in the next
    // frame. The others report and run that frame.
    void SetPointer(float x, float y, bool pressed) {
        pointer_ = {x, y};
        engine::Input::SetPointer(x, y, pressed);
    }
    void PointerFrame(float x, float y, bool pressed) {
        SetPointer(x, y, pressed);
        Step();
    }
    void Press(float x, float y) { PointerFrame(x, y, true); }
    void MoveTo(float x, float y) { PointerFrame(x, y, true); }
    // Up where the pointer was last reported.
    void Release() { PointerFrame(pointer_.x, pointer_.y, false); }
    // Down and up at one point: two frames.
    void Tap(float x, float y) {
        Press(x, y);
        Release();
    }
    // A finger down at `from`, `moves` even moves to `to` and up there: a frame each.
    void Swipe(engine::Vec2 from, engine::Vec2 to, int moves = 1) {
        Press(from.x, from.y);
        for (int i = 1; i <= moves; ++i) {
            const engine::Vec2 at = from + (to - from) * static_cast<float>(i) / static_cast<float>(moves);
            MoveTo(at.x, at.y);
        }
        Release();
    }

    // The first object named `name` in the loaded scenes (in load order), active or not; a
    // test failure and nullptr when there is none.
    engine::GameObject* Named(std::string_view name) const {
        for (const auto& scene : world_->Scenes().LoadedScenes()) {
            for (const auto& object : scene->Objects()) {
                if (object->Name() == name) return object.get();
            }
        }
        ADD_FAILURE() << "no object named " << name;
        return nullptr;
    }
    // The component T of the object named `name` (nullptr when either is missing).
    template <class T>
    T* Get(std::string_view name) const {
        engine::GameObject* object = Named(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Builds objects as a scene load would: creation hooks run together when `build` returns.
    template <class Build>
    void BuildScene(Build&& build) {
        world_->BeginBuild(scene_);
        build();
        world_->EndBuild();
    }

    // Replaces the preferences store by one in memory holding `json` (an object's text).
    void SetPrefsJson(const std::string& json) {
        struct Memory final : engine::PrefsBackend {
            std::string text;
            std::optional<std::string> Load() override { return text; }
            bool Store(const std::string& t, std::string&) override {
                text = t;
                return true;
            }
            std::string SetAside(const std::string&) override { return "memory"; }
            std::string Describe() const override { return "memory"; }
        };
        auto backend = std::make_unique<Memory>();
        backend->text = json;
        world_->SetPrefs(std::make_unique<engine::PrefsStore>(std::move(backend)));
    }

private:
    float frameTime_;
    std::unique_ptr<engine::World> world_;
    engine::Scene* scene_ = nullptr;
    engine::Vec2 pointer_{0, 0};
};
