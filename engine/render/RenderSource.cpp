#include "engine/render/RenderSource.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderSource::~RenderSource() {
    if (renderSlot_.system) renderSlot_.system->Leave(this);
}

void RenderSource::OnEnable() {
    // Without a render system yet, the one made later finds the source itself.
    if (RenderSystem* system = World::Current().FindSystem<RenderSystem>()) system->Join(this);
}

void RenderSource::OnDisable() {
    if (renderSlot_.system) renderSlot_.system->Leave(this);
}

}  // namespace engine
