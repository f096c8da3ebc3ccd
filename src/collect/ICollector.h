// ICollector: the collector of a character, which draws the ring count as a neck of stacked
// rings and plays the burst of lost rings. The game controller owns the count: it calls
// MakeNeckWithRings after every change of it and SpawnDamageEffect, before that rebuild, when
// rings are knocked off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "player/CameraLookAtScript.h"

class ICollector : public engine::Behaviour {
public:
    // The point the camera looks at; the collector moves it with the neck. Read once by the
    // game controller when it takes the character over.
    CameraLookAtScript* CameraLookAt() const { return cameraLookAt.Get(); }

    // Shows exactly `ringsToShow` (0 or more) neck rings and fits everything that depends on
    // the neck's length.
    virtual void MakeNeckWithRings(int ringsToShow) = 0;
    // Plays the effect of `ringCount` rings being knocked off.
    virtual void SpawnDamageEffect(int ringCount) = 0;

protected:
    // Editor-set: the character's look-at point.
    engine::Ref<CameraLookAtScript> cameraLookAt;
};
