/*
 * Offers the light to the frame being gathered, as a candidate.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Gather(FrameGather& frame) {
    frame.OfferLight(*this);
}

}  // namespace engine
