// MiniSceneHelper: moves the main camera between fixed viewpoints of a showcase scene. The
// camera becomes a child of the viewpoint and settles onto it, at once or over a time.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

class MiniSceneHelper : public engine::Behaviour {
public:
    // The viewpoints (editor-set).
    std::vector<engine::Ref<engine::Transform>> CameraPositions;

    // Deactivates this scene object until StartScene.
    void Start() override;
    void StartScene();
    void StopScene();
    // Parents the main camera to viewpoint `position` (keeping its place in the world), then
    // moves it onto the viewpoint: over `time` seconds (a routine on this component, which
    // must be active then) or, for a time of 0 or less, at once. `callback`, if set, runs when
    // the camera is there (within this call for an instant move). An index outside
    // CameraPositions, or no main camera, is warned about and changes nothing.
    void SetCamera(int position, float time, std::function<void()> callback);

private:
    engine::Routine SetCameraCor(engine::Ref<engine::Transform> camera, float time,
                                 std::function<void()> callback);
};
