#include "content/Services.h"

#include "content/Sounds.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/DeploymentSettings.h"
#include "services/AdController.h"
#include "services/GameSounds.h"

namespace content {

void BuildServices() {
    auto* ads = engine::GameObject::Create("AdController")->AddComponent<AdController>();
    ads->androidAppKey = engine::sdk::DeploymentSettings::Current().AdAppKey();
    // What the player sees of the ads, over every screen; it survives scene loads as well.
    engine::sdk::AdOverlay::Create("AdOverlay");
    // The sounds are made here, once per run, and played by the game's sound front end.
    BuildSounds(engine::audio::AudioSystem::Current());
    engine::GameObject::Create("GameSounds")->AddComponent<GameSounds>();
}

}  // namespace content
