/*
 * Supplies the world point the camera follows and, at start, offers itself to the game controller
 * and passes the camera its optional opening pose.
 */
#include "player/CameraLookAtScript.h"

#include "game/GameC.h"
#include "player/CameraController.h"

engine::Vec3 CameraLookAtScript::Position() const {
    const engine::Transform* point = lookAtTransform.Get();
    return (point ? point : GetTransform())->Position();
}

void CameraLookAtScript::Start() {
    lookAtTransform = GetTransform();
    // Without the second test, a character starting later would replace the point already
    // registered.
    if (GameC* game = GameC::Instance(); game && !game->CameraLookAtScript())
        game->SetCameraLookAtScript(this);
    if (IsUsedAdditionalCameraSettings) {
        if (CameraController* camera = CameraController::Instance())
            camera->SetupOffcetRotation(startRotation, startPosition);
    }
}
