/*
 * Ties the shop's open button to the level events and fills the panel's rows from the character
 * shop. A loaded level shows the button and sets waiting_; a swipe or the level's end clears both.
 * A row click buys or chooses a look, rewrites the rows through Refresh and, while waiting_ holds,
 * respawns the player. Refresh reads the shop and the saved balance anew each time, so the rows
 * keep no state that could go stale.
 */
#include "ui/ShopUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/GameC.h"
#include "levels/EnvironementController.h"
#include "levels/LevelsController.h"
#include "player/CharacterShop.h"
#include "save/SLS.h"

namespace {

constexpr engine::Color kOwnedRow{0.22f, 0.28f, 0.40f, 1};
constexpr engine::Color kLockedRow{0.16f, 0.17f, 0.21f, 1};
constexpr engine::Color kChosenRow{0.20f, 0.45f, 0.30f, 1};

}  // namespace

// A singleton missing from the scene just costs its event. The button starts hidden and waits for
// a level to load.
void ShopUI::Start() {
    if (LevelsController* levels = LevelsController::Instance())
        levels->OnLevelLoaded.Add(this, &ShopUI::Instance_OnLevelLoaded);
    if (InputSystem* input = InputSystem::Instance()) input->OnSwipe.Add(this, &ShopUI::Instance_OnSwipe);
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &ShopUI::Instance_OnLevelEnd);
    ShowOpenButton(false);
}

// Mirrors Start pair by pair, so the events keep no handler bound to a destroyed component.
void ShopUI::OnDestroy() {
    if (LevelsController* levels = LevelsController::Instance())
        levels->OnLevelLoaded.Remove(this, &ShopUI::Instance_OnLevelLoaded);
    if (InputSystem* input = InputSystem::Instance()) input->OnSwipe.Remove(this, &ShopUI::Instance_OnSwipe);
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &ShopUI::Instance_OnLevelEnd);
}

void ShopUI::Instance_OnLevelLoaded() {
    waiting_ = true;
    ShowOpenButton(true);
}

void ShopUI::Instance_OnSwipe(InputSystem::SwipeDirection, float) {
    // The first swipe starts the run: the shop is for the time before it.
    waiting_ = false;
    ShowOpenButton(false);
}

void ShopUI::Instance_OnLevelEnd(bool) {
    waiting_ = false;
    ShowOpenButton(false);
}

void ShopUI::ShowOpenButton(bool shown) {
    if (engine::ui::Button* button = openButton.Get()) button->GetGameObject()->SetActive(shown);
}

void ShopUI::Open() {
    // Filled before it is shown: the balance or the owned looks may have changed since the last
    // opening.
    Refresh();
    if (CanvasGroupUI* shopPanel = panel.Get()) shopPanel->Show();
}

void ShopUI::Close() {
    if (CanvasGroupUI* shopPanel = panel.Get()) shopPanel->Hide();
}

// `look` is the row's index. When Choose or Buy returns false, the rows and the waiting character
// stay as they are.
void ShopUI::OnRowClick(int look) {
    CharacterShop* characters = shop.Get();
    if (!characters) return;
    const bool changed = characters->IsOwned(look) ? characters->Choose(look) : characters->Buy(look);
    if (!changed) return;
    Refresh();
    // The character waiting at the start becomes the chosen look.
    if (waiting_) {
        // After the first swipe waiting_ is false, so a change made then updates the rows without
        // respawning a running character.
        if (EnvironementController* environment = EnvironementController::Instance())
            environment->SpawnPlayer();
    }
}

void ShopUI::Refresh() {
    const CharacterShop* characters = shop.Get();
    if (!characters) return;
    if (engine::ui::Label* coins = coinsText.Get())
        coins->SetText(std::to_string(SLS::Data().Game.Coins.Value()));
    // Rows may outnumber looks: with 3 looks, row 3 is not known and gets an empty name, no price
    // icon and a button that does not respond.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const int look = static_cast<int>(i);
        const bool known = i < characters->looks.size();
        const bool owned = characters->IsOwned(look);
        const bool chosen = characters->Chosen() == look;
        if (engine::ui::Label* name = row.name.Get()) name->SetText(known ? characters->looks[i].name : "");
        // Chosen is tested before owned because a look in use is normally owned too; the other
        // order would hide its colour.
        if (engine::ui::Image* background = row.background.Get())
            background->SetColor(chosen ? kChosenRow : owned ? kOwnedRow : kLockedRow);
        if (engine::ui::Label* caption = row.caption.Get()) {
            if (chosen) {
                caption->SetText("IN USE");
            } else if (owned) {
                caption->SetText("USE");
            } else {
                caption->SetText(known ? std::to_string(characters->looks[i].price) : "");
            }
        }
        if (engine::ui::Image* icon = row.priceIcon.Get()) icon->GetGameObject()->SetActive(known && !owned);
        // An owned look that is not in use can be pressed whatever the balance; CanBuy matters
        // just for one not yet owned.
        if (engine::ui::Button* button = row.button.Get())
            button->SetInteractable(known && !chosen && (owned || characters->CanBuy(look)));
    }
}
