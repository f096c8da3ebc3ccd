// InputSystem: turns the player's touches into game events (press, release, drag, swipe).
// The pointer handling arrives with the input and player work; the game controller already
// subscribes to its swipe event.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

class InputSystem : public engine::Behaviour {
public:
    enum class SwipeDirection : int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

    // The first InputSystem created.
    static InputSystem* Instance() { return instance_.Get(); }

    // Raised at most once per release: the direction and the swipe's length in world units.
    engine::Event<SwipeDirection, float> OnSwipe;

    void Awake() override { instance_.Claim(this); }

private:
    static inline engine::SingletonSlot<InputSystem> instance_;
};
