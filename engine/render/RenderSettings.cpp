/*
 * Looks up the active scene's own settings on each call, so a scene change is followed.
 */
#include "engine/render/RenderSettings.h"

#include <cassert>

#include "engine/core/World.h"

namespace engine {

SceneRenderSettings& RenderSettings::Active() {
    Scene* scene = World::Current().Scenes().ActiveScene();
    assert(scene && "render settings need an active scene");
    return scene->Render();
}

}  // namespace engine
