// StandInCollector: the collector a character carries until the ring collector takes its
// place. It hands the game controller the character's look-at point and draws no neck: the ring
// count still goes up and down, nothing shows it on the character.
#pragma once

#include "collect/ICollector.h"

namespace content {

class StandInCollector : public ICollector {
public:
    // Editor-set: the character's look-at point (content sets it when building a template).
    using ICollector::cameraLookAt;

    // Draws nothing.
    void MakeNeckWithRings(int ringsToShow) override;
    // Plays nothing.
    void SpawnDamageEffect(int ringCount) override;
};

}  // namespace content
