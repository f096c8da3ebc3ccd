// The character shop: the looks for sale (on the character templates) and its screen, an open
// button on the HUD and a panel with one row per look.
//
//   Shop               ShopUI (always active)
//   ├── ShopButton     on the HUD, top left under the restart button; shown while the
//   │                  character waits for the first swipe; opens ShopPanel
//   └── ShopPanel      CanvasGroupUI (hidden): a dim backdrop, Title, ShopCoins, ShopRow0 ..
//                      ShopRow<n> (each: Name, ShopBuy<i> with its Caption and CoinIcon),
//                      ShopClose
//
// Buttons a script can click by name: ShopButton, ShopBuy0 .. ShopBuy<n>, ShopClose.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

class CharacterShop;

namespace content {

// Builds the "CharacterShop" object with its looks: the three characters (gold rings,
// lifebuoys, big rings) and more looks on the same skeleton, at rising prices. `templates`
// are the character templates as BuildCharacterTemplates made them.
CharacterShop* BuildCharacterShop(const std::vector<engine::GameObject*>& templates);

// Builds the shop's screen on `canvas` for the CharacterShop of the scene being built (an
// empty shop without one).
void BuildShopScreen(engine::Transform* canvas);

}  // namespace content
