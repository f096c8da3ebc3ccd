// Recorder: a behaviour that writes every hook it receives into a shared trace ("A.Update")
// and checks the hook protocol as it records: one Awake, nothing before it; OnEnable and
// OnDisable alternate; Start once, before any Update; OnDestroy once, after Awake and after
// OnDisable; nothing after OnDestroy. PhaseRecorder writes the engine systems' phases into
// the same trace, and StepMarked puts a "frame N" line before each frame it runs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

using Trace = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    Recorder(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
    // A clone records into the same trace under the same label, and has had no hooks yet.
    Recorder(const Recorder& other)
        : Behaviour(other), on(other.on), trace_(other.trace_), label_(other.label_) {}

    // Runs right after the hook of that name ("Awake", "Update", ...) has been recorded.
    std::map<std::string, std::function<void()>, std::less<>> on;

    const std::string& Label() const { return label_; }
    int Updates() const { return updates_; }

    void Awake() override {
        Expect(!awake_, "Awake twice");
        awake_ = true;
        Note("Awake");
    }
    void OnEnable() override {
        Expect(awake_, "OnEnable before Awake");
        Expect(!enabled_, "OnEnable twice without OnDisable");
        enabled_ = true;
        Note("OnEnable");
    }
    void Start() override {
        Expect(enabled_, "Start while disabled");
        Expect(!started_, "Start twice");
        started_ = true;
        Note("Start");
    }
    void Update() override {
        Expect(started_ && enabled_, "Update before Start or while disabled");
        ++updates_;
        Note("Update");
    }
    void LateUpdate() override {
        Expect(started_ && enabled_, "LateUpdate before Start or while disabled");
        Note("LateUpdate");
    }
    void OnDisable() override {
        Expect(enabled_, "OnDisable without OnEnable");
        enabled_ = false;
        Note("OnDisable");
    }
    void OnDestroy() override {
        Expect(awake_, "OnDestroy without Awake");
        Expect(!enabled_, "OnDestroy while enabled (no OnDisable first)");
        Note("OnDestroy");
        destroyed_ = true;
    }

private:
    void Expect(bool ok, std::string_view what) {
        if (!ok) ADD_FAILURE() << label_ << ": " << what;
    }
    void Note(std::string_view hook) {
        Expect(!destroyed_, "a hook after OnDestroy");
        trace_.push_back(label_ + "." + std::string(hook));
        if (auto it = on.find(hook); it != on.end()) it->second();
    }

    Trace& trace_;
    std::string label_;
    bool awake_ = false, enabled_ = false, started_ = false, destroyed_ = false;
    int updates_ = 0;
};

// The engine systems' phases of a frame, by name.
class PhaseRecorder final : public engine::FrameSystem {
public:
    explicit PhaseRecorder(Trace& trace) : trace_(trace) {}
    void FixedStep(float) override { trace_.push_back("Physics"); }
    void Input() override { trace_.push_back("Input"); }
    void Animate() override { trace_.push_back("Animate"); }
    void AfterLateUpdate() override { trace_.push_back("BoneOffsets"); }
    void Draw() override { trace_.push_back("Draw"); }

private:
    Trace& trace_;
};

// Runs `frames` frames, each after a "frame N" line in the trace.
inline void StepMarked(TestWorld& w, Trace& trace, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        trace.push_back("frame " + std::to_string(w.Frame() + 1));
        w.Step();
    }
}

// The part of the trace from the line `from` on (all of it if there is no such line).
inline Trace From(const Trace& trace, std::string_view from) {
    for (size_t i = 0; i < trace.size(); ++i) {
        if (trace[i] == from) return Trace(trace.begin() + static_cast<long>(i), trace.end());
    }
    return trace;
}
