#include "ui/CanvasGroupUI.h"

#include "engine/core/GameObject.h"
#include "util/CoroutineTemplate.h"

namespace {

// Writes each tweened value to the group (which may be gone by then).
std::function<void(float)> AlphaWriter(engine::ui::CanvasGroup* group) {
    return [target = engine::Ref<engine::ui::CanvasGroup>(group)](float alpha) {
        if (engine::ui::CanvasGroup* g = target.Get()) g->SetAlpha(alpha);
    };
}

}  // namespace

void CanvasGroupUI::Awake() {
    canvasGroup = GetComponent<engine::ui::CanvasGroup>();
}

engine::ui::CanvasGroup* CanvasGroupUI::Group() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    return canvasGroup.Get();
}

void CanvasGroupUI::Show() {
    GetGameObject()->SetActive(true);
    StopAllCoroutines();
    engine::ui::CanvasGroup* group = Group();
    const float from = group ? group->Alpha() : 0.0f;
    CoroutineTemplate::LerpCoroutine(this, fadeTime, from, 1.0f, AlphaWriter(group));
}

void CanvasGroupUI::Hide() {
    StopAllCoroutines();
    // An inactive panel cannot host the fade, and it is hidden already.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    engine::ui::CanvasGroup* group = Group();
    const float from = group ? group->Alpha() : 0.0f;
    CoroutineTemplate::LerpCoroutine(this, fadeTime, from, 0.0f, AlphaWriter(group),
                                     [this] { GetGameObject()->SetActive(false); });
}
