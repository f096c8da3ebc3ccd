// Host: a behaviour for routines to run on, whose frame hooks run optional actions; and a log
// of what routines did, each line stamped with the frame it happened in ("resume@3").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

using Log = std::vector<std::string>;

inline void Note(Log* log, const std::string& what) {
    log->push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

class Host : public engine::Behaviour {
public:
    std::function<void()> onStart, onUpdate, onLateUpdate;
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// Counts the frames it is resumed in, for ever.
inline engine::Routine CountFrames(int* frames) {
    while (true) {
        co_await engine::WaitForNextFrame{};
        ++*frames;
    }
}
