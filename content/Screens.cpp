#include "content/Screens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/InputSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

// A child of the canvas stretched over the whole screen.
engine::ui::RectTransform* FullScreen(const char* name, engine::Transform* parent) {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetAnchors(Vec2(0), Vec2(1));
    rect->SetSizeDelta(Vec2(0));
    return rect;
}

}  // namespace

void BuildScreens() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* menu = canvas->AddComponent<MenuUI>();

    // The finger's surface: an invisible image under everything else on the screen, so that
    // buttons above it take their presses first.
    GameObject* touch = FullScreen("TouchArea", canvas->GetTransform())->GetGameObject();
    touch->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    touch->AddComponent<InputSystem>();

    GameObject* winPanel = FullScreen("WinPanel", canvas->GetTransform())->GetGameObject();
    menu->winUI = winPanel->AddComponent<WinUI>();
}

}  // namespace content
