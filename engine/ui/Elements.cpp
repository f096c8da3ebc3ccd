/*
 * Creates UI elements by making a RectTransform under a given parent and then setting its anchors
 * and size; labels are added to an element that already exists.
 */
#include "engine/ui/Elements.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(Vec2(0), Vec2(1));
    rect->SetSizeDelta(Vec2(0));
    return rect;
}

RectTransform* Placed(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 offset,
                      Vec2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    // Both anchors meet in one point, so the size delta set next is the element's own size.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

Label* AddLabel(RectTransform* rect, std::string text, float fontSize, Color color, TextAlignment alignment) {
    Label* label = rect->GetGameObject()->AddComponent<Label>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->SetColor(color);
    label->alignment = alignment;
    return label;
}

}  // namespace engine::ui
