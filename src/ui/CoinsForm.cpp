/*
 * Keeps the coin label equal to the stored balance through two subscriptions made in turn: Start
 * waits for the game controller's initialisation, and Init then listens to the balance itself. The
 * first value and each later one reach the label through SetConsCount.
 */
#include "ui/CoinsForm.h"

#include <string>

#include "game/GameC.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"

void CoinsForm::Start() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &CoinsForm::Init);
}

void CoinsForm::OnDestroy() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Remove(this, &CoinsForm::Init);
    // The record goes with its save-load system, which may leave first.
    if (SaveLoadSystem* save = SaveLoadSystem::Instance(); save && save->Data())
        save->Data()->Game.Coins.OnValueChanged.Remove(this, &CoinsForm::SetConsCount);
}

void CoinsForm::Init() {
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    // Keeps a repeated Init from adding the handler a second time.
    if (!coins.OnValueChanged.Contains(this, &CoinsForm::SetConsCount))
        coins.OnValueChanged.Add(this, &CoinsForm::SetConsCount);
    SetConsCount(coins.Value());
}

void CoinsForm::Show() {
    SetConsCount(SLS::Data().Game.Coins.Value());
}

void CoinsForm::SetConsCount(int count) {
    if (engine::ui::Label* label = coinsCount.Get()) label->SetText(std::to_string(count));
}
