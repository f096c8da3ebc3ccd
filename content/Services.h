// The services of the main scene: the ad controller and the ads' overlay, which both survive
// scene loads.
#pragma once

namespace content {

// Adds the AdController object to the scene being built, with its editor-set values. Its
// application key is the deployment's setting (see engine::sdk::DeploymentSettings), read
// here while the scene is built; empty when the deployment gives none (no ads then load).
// Beside it the ads' overlay (engine::sdk::AdOverlay), above every screen.
void BuildServices();

}  // namespace content
