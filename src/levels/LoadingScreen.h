// LoadingScreen: a "Loading" label whose dots count up, one a second by default, over and over.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class LoadingScreen : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::ui::Label> loadingTMP;
    std::string loadingText = "Loading";
    // Dots per second.
    float dotsSpeed = 1;

    void Update() override;
};
