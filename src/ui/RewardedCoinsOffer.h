// RewardedCoinsOffer: the win panel's "×3 coins" offer. After each win the player may watch a
// rewarded video; when (and only when) the video's reward comes, the level's coins count three
// times: the two extra shares go into the record's coin balance at once, and the win panel's
// continue books the usual share as it always does. One win books its bonus once at most; a
// video that fails or is closed early books nothing and leaves the offer open. The offer's
// button responds while the SDK has a video ready. The continue button works whether or not
// the offer is taken.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class RewardedCoinsOffer : public engine::Behaviour {
public:
    // Editor-set: how many times the level's coins count with the reward.
    int coinMultiplier = 3;
    // Editor-set: the offer's button, its caption, and the win panel's total (which shows the
    // tripled total once the bonus is booked).
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Label> caption;
    engine::Ref<engine::ui::Label> totalText;

    // The offer's state for the win now shown.
    enum class State { NoOffer, Offered, Watching, Booked };
    State CurrentState() const { return state_; }
    // Coins the reward books (or booked) for the win now shown.
    int Bonus() const { return bonus_; }

    // The button's click listener: asks for a rewarded video (only while offered).
    void OnButtonClick();
    // Subscribed to GameC::OnLevelStart: no offer while a level runs.
    void Instance_OnLevelStart(int level);
    // Subscribed to GameC::OnLevelEnd: a win opens a new offer (a second end of the same win
    // keeps it as it is); a loss offers nothing.
    void Instance_OnLevelEnd(bool playerWin);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRewarded(int offer, int bonus);
    void OnNotRewarded(int offer);
    void SdkClosed();
    void ShowState();

    State state_ = State::NoOffer;
    int bonus_ = 0;
    // Counts the wins offered, so that an answer for an earlier win's video changes nothing.
    int offer_ = 0;
    bool subscribed_ = false;
};
