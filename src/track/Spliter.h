// Spliter: a marker that organises a scene while it is laid out. Every frame it hands all its
// children over to the scene root, where they keep their world placement; it has no other
// effect on the game. Its display settings are for tools that show the scene's hierarchy.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Label.h"

class Spliter : public engine::Behaviour {
public:
    // Editor-set display settings.
    engine::Color textColor{1, 1, 1, 1};
    engine::Color backgroundColor{0, 0, 0, 1};
    engine::ui::TextAlignment textAlignment = engine::ui::TextAlignment::MiddleCenter;
    bool extend = false;

    engine::Color TextColor() const { return textColor; }
    engine::Color BackgroundColor() const { return backgroundColor; }
    engine::ui::TextAlignment TextAlignment() const { return textAlignment; }
    bool Extend() const { return extend; }

    void Update() override;
};
