// ICollector: the collector of a character, which draws the ring count as a neck of stacked
// rings and plays the burst of lost rings. The game controller owns the count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "player/CameraLookAtScript.h"

class ICollector : public engine::Behaviour {
public:
    // The point the camera looks at; the collector moves it with the neck.
    CameraLookAtScript* CameraLookAt() const { return cameraLookAt.Get(); }

    // Shows exactly `ringsToShow` neck rings and fits everything that depends on the neck.
    virtual void MakeNeckWithRings(int ringsToShow) = 0;
    // Plays the effect of `ringCount` rings being knocked off.
    virtual void SpawnDamageEffect(int ringCount) = 0;

protected:
    // Editor-set.
    engine::Ref<CameraLookAtScript> cameraLookAt;
};
