#include "content/Services.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/DeploymentSettings.h"
#include "services/AdController.h"

namespace content {

void BuildServices() {
    auto* ads = engine::GameObject::Create("AdController")->AddComponent<AdController>();
    ads->androidAppKey = engine::sdk::DeploymentSettings::Current().AdAppKey();
}

}  // namespace content
