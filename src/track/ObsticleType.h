// The kind of a hazard, as stored in level files and passed to GameC::HitObsticle.
#pragma once

#include <cstdint>

enum class ObsticleType : int32_t {
    Ground = 0,
    Lava = 1,
    Wall = 2,
    Gate = 3,
};
