// The trigger volumes that steer a run: corners turn it, the finish takes the steering away and
// ends it in a win, the volume below the track ends it in a loss. Each forwards its contact to
// the game controller, which does the work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The finish's centre: the character faces straight ahead again.
class EnterCenterTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

// Entering the finish: the camera starts its win walk and the character turns to the centre.
class EnterWinGameTrigger : public engine::Behaviour {
public:
    // Editor-set: the point the character turns to face.
    engine::Ref<engine::Transform> PlayerCenterPosition;
    void OnTriggerEnter(engine::Collider* other) override;
};

// A corner: turns the character and the camera by 90° once.
class RotationTrigger : public engine::Behaviour {
public:
    // Editor-set: the layers whose colliders turn the run.
    int WhoCanInteract = ~0;
    bool isTurnRight = true;
    // The ends of the sideways range on the new stretch of track.
    engine::Ref<engine::Transform> MaxClamp;
    engine::Ref<engine::Transform> MinClamp;
    // True until the corner has turned the run.
    bool isTurnedOn = true;
    void OnTriggerEnter(engine::Collider* other) override;
};

// The solid wall at the end of the finish: the level is won, with a dance.
class StopWallTrigger : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

// A win volume.
class WinLevel : public engine::Behaviour {
public:
    bool IsDance = true;
    void OnTriggerEnter(engine::Collider* other) override;
};

// The volume below the track.
class FallDown : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
