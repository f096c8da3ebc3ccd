/*
 * Schedules removal of the whole scene object whenever the behaviour is enabled.
 */
#include "util/AutoDestroy.h"

#include "engine/core/GameObject.h"

void AutoDestroy::OnEnable() {
    engine::Destroy(GetGameObject(), sec);
}
