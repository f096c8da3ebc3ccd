// Light: the scene's directional light (the sun). Its light travels along its object's
// forward axis (+z), so an object turned 50° down about x lights the tops of things. Of the
// lights enabled on active objects in the loaded scenes, the one enabled first lights the
// frame; without one, a default sun from above, behind and to the left of a camera looking
// along +z does.
// Its ambient colours fill the faces the sun does not reach, from the sky above and the
// ground below, so that nothing turns black in the game's bright look.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderSource.h"

namespace engine {

class Light : public RenderSource {
public:
    Color color{1, 0.97f, 0.92f, 1};
    // Multiplies `color`; 0 leaves only the ambient light.
    float intensity = 0.55f;
    // Ambient light on faces that look straight up and straight down (blended between).
    Color ambientSky{0.66f, 0.67f, 0.70f, 1};
    Color ambientGround{0.50f, 0.48f, 0.48f, 1};

    // The default sun's direction of travel (world space, normalised): down, forward and to
    // the right.
    static Vec3 DefaultDirection() { return glm::normalize(Vec3(0.35f, -1.0f, 0.55f)); }

    void Gather(FrameGather& frame) override;
};

}  // namespace engine
