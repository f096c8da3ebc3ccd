// ShopUI: the character shop on the main screen. Its open button shows while a level's
// character waits for the first swipe; it opens a fading panel with one row per look of the
// CharacterShop: the look's name, and a button that buys it (showing its price, and only
// responding while the balance pays for it), chooses it once it is bought, or says it is in
// use. A purchase or a choice swaps the waiting character for the chosen look at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "player/InputSystem.h"
#include "ui/CanvasGroupUI.h"

class CharacterShop;

class ShopUI : public engine::Behaviour {
public:
    // One row of the panel (editor-set), for the look of the same index.
    struct Row {
        engine::Ref<engine::ui::Image> background;
        engine::Ref<engine::ui::Label> name;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Label> caption;    // on the button
        engine::Ref<engine::ui::Image> priceIcon;  // on the button, beside a price
    };

    // Editor-set.
    engine::Ref<CharacterShop> shop;
    engine::Ref<engine::ui::Button> openButton;  // on the HUD
    engine::Ref<CanvasGroupUI> panel;
    engine::Ref<engine::ui::Label> coinsText;  // the balance, on the panel
    std::vector<Row> rows;

    // The open button's click: shows the panel with every row up to date.
    void Open();
    // The close button's click.
    void Close();
    // A row's button: buys the look or chooses it.
    void OnRowClick(int look);
    // Writes every row and the balance as the shop has them now.
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    void Instance_OnLevelLoaded();
    void Instance_OnSwipe(InputSystem::SwipeDirection direction, float length);
    void Instance_OnLevelEnd(bool playerWin);
    void ShowOpenButton(bool shown);
    bool waiting_ = false;  // a character waits for the first swipe
};
