// Shared pieces of the timing toolkit's tests: a host behaviour with hooks to call into, and
// a log of calls that remembers the frame and game time of each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

// A host for routines; its Start and Update run the given hooks, if any.
struct Host : engine::Behaviour {
    std::function<void()> onStart, onUpdate;
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

struct Call {
    std::string what;
    int frame = 0;
    double time = 0;
    float value = 0;
};

// Records calls in order; the callbacks it hands out refer to it, so it must outlive them.
class CallLog {
public:
    std::function<void()> Action(std::string what) {
        return [this, what] { Add(what, 0); };
    }
    std::function<void(float)> Values(std::string what) {
        return [this, what](float v) { Add(what, v); };
    }
    std::function<void(int)> Indices(std::string what) {
        return [this, what](int i) { Add(what, static_cast<float>(i)); };
    }
    void Add(const std::string& what, float value) {
        calls.push_back({what, engine::Time::FrameCount(), engine::Time::Seconds(), value});
    }
    std::vector<Call> Of(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.what == what) out.push_back(c);
        }
        return out;
    }
    std::vector<int> FramesOf(const std::string& what) const {
        std::vector<int> out;
        for (const Call& c : Of(what)) out.push_back(c.frame);
        return out;
    }
    std::vector<float> ValuesOf(const std::string& what) const {
        std::vector<float> out;
        for (const Call& c : Of(what)) out.push_back(c.value);
        return out;
    }

    std::vector<Call> calls;
};

// A world at 60 frames per second with one host whose first frame (frame 0, time 0) has run.
class UtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = w.Create("Host")->AddComponent<Host>();
        w.Step();
    }
    static constexpr float kDt = 1.0f / 60.0f;

    CallLog log;  // outlives the world, whose teardown could still reach it
    TestWorld w;
    Host* host = nullptr;
};
