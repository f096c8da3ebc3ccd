// RenderSource: a component the render system gathers into each frame while it is enabled on
// an active object: the mesh renderers, particles, lines, 3D texts and the light are sources.
// A source joins its world's render system in OnEnable and leaves it in OnDisable and when it
// is destroyed, so a frame looks at the sources alone, in the order they joined (a world whose
// render system is made later hands it the sources already enabled, in scene order). A new kind
// of renderer derives from this class and adds its part of the frame in Gather.
//
// A subclass that overrides OnEnable or OnDisable calls these first.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class FrameGather;
class RenderSystem;

// Where a source sits in its render system. A copy starts unregistered (the clone of a template
// joins when it wakes), and assigning one source to another keeps the target's own place.
struct RenderSlot {
    RenderSystem* system = nullptr;  // the system that lists the source, or nullptr
    int32_t index = -1;              // its place in that system's list

    RenderSlot() = default;
    RenderSlot(const RenderSlot&) {}
    RenderSlot& operator=(const RenderSlot&) { return *this; }
};

class RenderSource : public Behaviour {
public:
    ~RenderSource() override;

    void OnEnable() override;
    void OnDisable() override;

    // Adds this source's part to the frame being gathered (the drawing step, while there is a
    // camera). The object is active and the source enabled.
    virtual void Gather(FrameGather& frame) = 0;

    // Listed by a render system (enabled on an active object, and the world has one).
    bool InRenderSystem() const { return renderSlot_.system != nullptr; }

private:
    friend class RenderSystem;
    RenderSlot renderSlot_;
};

}  // namespace engine
