// CoinsForm: the HUD's coin counter. From the game controller's initialisation on it shows the
// stored coin balance and follows every change of it. Its scene object carries the "CoinUI"
// tag: the flying coins head for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class CoinsForm : public engine::Behaviour {
public:
    // The counter's label (editor-set).
    engine::Ref<engine::ui::Label> coinsCount;

    // Follows the stored balance from now on and shows it (an OnInitComplite handler).
    void Init();
    // Shows the current balance.
    void Show();
    // Shows `count` as a plain decimal number.
    void SetConsCount(int count);

    // Subscribes Init to GameC::OnInitComplite.
    void Start() override;
    void OnDestroy() override;
};
