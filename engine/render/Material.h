// Material: how a surface looks (colour, lit or unlit, transparency). A sky material uses
// `color` at the zenith and `horizonColor` at the horizon. Materials are shared assets, held
// by std::shared_ptr.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    Color horizonColor{1, 1, 1, 1};
    bool lit = true;
    bool transparent = false;
};

}  // namespace engine
