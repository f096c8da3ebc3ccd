/*
 * Draws a count as filled and empty star slots, rewriting the whole row each time.
 */
#include "ui/StarsUI.h"

namespace Halvik::UI {

void StarsUI::SetCount(int count) {
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::ui::Image* star = stars[i].Get();
        if (!star) continue;
        // Cast to size_t, a negative count would turn huge and fill every slot, hence the sign
        // test.
        const bool earned = count > 0 && i < static_cast<size_t>(count);
        star->SetSprite(earned ? starIcon : starBackgroundIcon);
    }
}

}  // namespace Halvik::UI
