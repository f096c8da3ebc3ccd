// The services of the main scene: the ad controller, which survives scene loads.
#pragma once

namespace content {

// Adds the AdController object to the scene being built, with its editor-set values. Its
// application key is the deployment's setting (see engine::sdk::DeploymentSettings), read
// here while the scene is built; empty when the deployment gives none (no ads then load).
void BuildServices();

}  // namespace content
