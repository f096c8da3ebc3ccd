#include "ui/RewardedCoinsOffer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdMediation.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "services/AdController.h"
#include "services/RewardedVideo.h"
#include "util/Saturated.h"

void RewardedCoinsOffer::Start() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStart.Add(this, &RewardedCoinsOffer::Instance_OnLevelStart);
        game->OnLevelEnd.Add(this, &RewardedCoinsOffer::Instance_OnLevelEnd);
    }
    // A video closed before its end brings no reward and no failure: the offer reopens then.
    engine::sdk::AdMediation::Current().OnRewardedVideoClosed.Add(this, &RewardedCoinsOffer::SdkClosed);
    subscribed_ = true;
    if (engine::ui::Button* offerButton = button.Get()) {
        if (!offerButton->onClick.Contains(this, &RewardedCoinsOffer::OnButtonClick))
            offerButton->onClick.Add(this, &RewardedCoinsOffer::OnButtonClick);
    }
    ShowState();
}

void RewardedCoinsOffer::OnDestroy() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStart.Remove(this, &RewardedCoinsOffer::Instance_OnLevelStart);
        game->OnLevelEnd.Remove(this, &RewardedCoinsOffer::Instance_OnLevelEnd);
    }
    if (subscribed_)
        engine::sdk::AdMediation::Current().OnRewardedVideoClosed.Remove(this,
                                                                         &RewardedCoinsOffer::SdkClosed);
    if (engine::ui::Button* offerButton = button.Get())
        offerButton->onClick.Remove(this, &RewardedCoinsOffer::OnButtonClick);
}

void RewardedCoinsOffer::Instance_OnLevelStart(int) {
    // Whatever the last level's offer came to, the new level has none yet.
    ++offer_;
    bonus_ = 0;
    state_ = State::NoOffer;
    ShowState();
}

void RewardedCoinsOffer::Instance_OnLevelEnd(bool playerWin) {
    // A second end of the same win (the finish touched twice) keeps the offer as it is.
    if (playerWin && state_ != State::NoOffer) return;
    ++offer_;
    bonus_ = 0;
    state_ = playerWin ? State::Offered : State::NoOffer;
    ShowState();
}

void RewardedCoinsOffer::OnButtonClick() {
    if (state_ != State::Offered) return;
    const GameC* game = GameC::Instance();
    AdController* ads = AdController::Instance();
    if (!game || !ads || !ads->RewardedVideo()) return;
    // What the win is worth is fixed now, before the continue button books and clears it.
    bonus_ = Saturated(int64_t{coinMultiplier - 1} * game->TotalDiamondsPerLevel());
    state_ = State::Watching;
    ShowState();
    const int offer = offer_, bonus = bonus_;
    const engine::Ref<RewardedCoinsOffer> self(this);
    ads->RewardedVideo()->ShowRewardVideo(
        [self, offer, bonus] {
            if (RewardedCoinsOffer* me = self.Get()) me->OnRewarded(offer, bonus);
        },
        [self, offer] {
            if (RewardedCoinsOffer* me = self.Get()) me->OnNotRewarded(offer);
        });
}

void RewardedCoinsOffer::OnRewarded(int offer, int bonus) {
    // Each request is answered once, and only an open offer makes one: a reward for this win
    // while it is watched, or for a win whose level has been left meanwhile, is new.
    if (offer == offer_) {
        if (state_ != State::Watching) return;
        state_ = State::Booked;
    }
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    coins.SetValue(Saturated(int64_t{coins.Value()} + bonus));
    engine::Debug::Log("RewardedCoinsOffer: " + std::to_string(bonus) + " bonus coins booked");
    ShowState();
}

void RewardedCoinsOffer::OnNotRewarded(int offer) {
    if (offer != offer_ || state_ != State::Watching) return;
    state_ = State::Offered;
    bonus_ = 0;
    ShowState();
}

void RewardedCoinsOffer::SdkClosed() {
    // The reward, when there is one, comes before the video closes.
    OnNotRewarded(offer_);
}

void RewardedCoinsOffer::Update() {
    // While offered, the button responds only when the SDK has a video to show.
    if (state_ == State::Offered) ShowState();
}

void RewardedCoinsOffer::ShowState() {
    if (engine::ui::Button* offerButton = button.Get()) {
        const bool ready = engine::sdk::AdMediation::Current().IsRewardedVideoAvailable();
        offerButton->SetInteractable(state_ == State::Offered && ready);
    }
    if (engine::ui::Label* label = caption.Get()) {
        const std::string times = "\u00d7" + std::to_string(coinMultiplier);
        label->SetText(state_ == State::Booked ? times + " BOOKED" : times + " COINS");
    }
    if (state_ == State::Booked) {
        if (engine::ui::Label* total = totalText.Get(); total && GameC::Instance())
            total->SetText(std::to_string(coinMultiplier * GameC::Instance()->TotalDiamondsPerLevel()));
    }
}
