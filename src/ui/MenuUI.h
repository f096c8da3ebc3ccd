// MenuUI: the screen root. It ties the screens to the game controller and the level loader:
// when a level starts loading, the black overlay covers the screen at once and the HUD's
// restart button stops responding; when it is loaded, the overlay fades away in 0.2 s and the
// button responds again; when the level ends, the win or the lose panel fades in. It also
// passes the game controller's request to hide the tutorial hint on to the tutorial.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/LoseUI.h"
#include "ui/TutorialController.h"
#include "ui/WinUI.h"
#include "util/CoroutineItem.h"

class MenuUI : public engine::Behaviour {
public:
    // The first MenuUI created; set at creation, before any start.
    static MenuUI* Instance() { return instance_.Get(); }

    // The win and lose panels (editor-set).
    engine::Ref<::WinUI> winUI;
    engine::Ref<LoseUI> loseUI;
    // The full-screen black loading overlay; only the alpha of its colour changes (editor-set).
    engine::Ref<engine::ui::Image> blackImage;
    // The HUD's restart button (editor-set).
    engine::Ref<engine::ui::Button> restartButton;
    // The tutorial (editor-set).
    engine::Ref<Halvik::UI::TutorialController> tutorialController;

    // The win panel (read by the game controller at its start).
    ::WinUI* WinUI() const { return winUI.Get(); }

    // Hides the tutorial hint: the run has begun.
    virtual void HideTutorial();

    // Subscribes to the level end and the level loader's two events (an OnInitComplite
    // handler).
    void Init();
    // Shows the win panel for a win, else the lose panel.
    void OnLevelEnd(bool playerWon);
    // The screen goes black at once; the restart button stops responding.
    void OnLevelLoadingStart();
    // The restart button responds; the overlay fades to alpha 0 over 0.2 s.
    void OnLevelLoaded();

    void Awake() override { instance_.Claim(this); }
    // Subscribes Init to GameC::OnInitComplite.
    void Start() override;
    // Removes all four subscriptions.
    void OnDestroy() override;

private:
    static inline engine::SingletonSlot<MenuUI> instance_;
    // The overlay's fade, stopped when the next load starts so it cannot lighten a black screen.
    CoroutineItem overlayFade_;
};
