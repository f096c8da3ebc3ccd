// MenuUI: the screen root with the win and lose panels and the tutorial. The game controller
// reads its win panel at start and hides the tutorial at the first swipe.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "ui/WinUI.h"

class MenuUI : public engine::Behaviour {
public:
    static MenuUI* Instance() { return instance_.Get(); }

    // The win panel (editor-set).
    engine::Ref<::WinUI> winUI;
    ::WinUI* WinUI() const { return winUI.Get(); }

    // Hides the tutorial hint: the run has begun.
    virtual void HideTutorial() {}

    void Awake() override { instance_.Claim(this); }

private:
    static inline engine::SingletonSlot<MenuUI> instance_;
};
