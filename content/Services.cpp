#include "content/Services.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/DeploymentSettings.h"
#include "services/AdController.h"

namespace content {

void BuildServices() {
    auto* ads = engine::GameObject::Create("AdController")->AddComponent<AdController>();
    ads->androidAppKey = engine::sdk::DeploymentSettings::Current().AdAppKey();
    // What the player sees of the ads, over every screen; it survives scene loads as well.
    engine::sdk::AdOverlay::Create("AdOverlay");
}

}  // namespace content
