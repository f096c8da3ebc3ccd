// The HUD's level progress bar, under the level label:
//
//   LevelProgress      LevelProgressBar, ProgressBar: ProgressTrack (the empty bar),
//                      ProgressFill (the share walked), CurrentLevel and NextLevel (discs at
//                      the ends with the level numbers)
#pragma once

#include "engine/core/Transform.h"

namespace content {

void BuildLevelProgressBar(engine::Transform* canvas);

}  // namespace content
