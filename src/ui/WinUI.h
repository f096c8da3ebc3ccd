// WinUI: the win panel. Its continue button raises OnContinueButtonPreased; the panel's fading,
// labels and effects arrive with the screens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class WinUI : public engine::Behaviour {
public:
    // Raised when the win panel's button is clicked.
    engine::Event<> OnContinueButtonPreased;
};
