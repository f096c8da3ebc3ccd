// StarsUI: a row of star slots; the first `count` show an earned star, the rest an empty slot.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Halvik::UI {

class StarsUI : public engine::Behaviour {
public:
    // The slots in display order, and the two sprites (editor-set).
    std::vector<engine::Ref<engine::ui::Image>> stars;
    std::string starIcon;
    std::string starBackgroundIcon;

    // Slot i shows starIcon when i < count, else starBackgroundIcon (a negative count: none).
    void SetCount(int count);
};

}  // namespace Halvik::UI
