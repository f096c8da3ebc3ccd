// TestWorld: a fresh engine world for one test, stepped at a fixed frame time.
//
//   TestWorld w;                        // a world with one empty active scene
//   auto* go = w.Create("Player");
//   w.Step();                           // one frame
//   w.Simulate(2.0);                    // frames until 2 more seconds of game time passed
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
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
};
