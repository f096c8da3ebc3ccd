// Builds a level's objects from its definition, in the scene being built (or the active one).
//
// Everything hangs under one root, "Level", at the origin:
//   Level/Track/<i>            piece i: ground with a solid box, placed at the centre of its
//                              top (y = 0), facing along the piece (a corner: along the way in)
//   Level/Track/<i>/Surface    what shows of the ground: a box mesh scaled to the solid box
//   Level/Track/<i>/Turn       a corner's trigger, over the far half of its square
//   Level/Track/<i>/MinClamp   a corner's lane markers: the new lane's two sideways bounds in
//   Level/Track/<i>/MaxClamp   world space, MinClamp on the lower world coordinate
//   Level/FallVolume           a trigger box below all the ground
//   Level/Finish               the finish platform's ground, facing +z (with its Surface), and
//                              the triggers
//   Level/Finish/FinishEntry     across its start,
//   Level/Finish/FinishCenter    across its centre point (the object stands on that point),
//   Level/Finish/StopWall        and a solid wall across its end
//   Level/Objects/<i>          placed object i, on the ground facing along its piece
//   Level/Objects/<i>/<i>.<j>  member j of group i, where the file put it round the group,
//                              facing the group's way; a split group carries a Spliter, which
//                              hands them to the root of the level's scene on the first frame;
//                              a pinned member carries a DoNotMove, an upright one a
//                              LocalRotationSetZero
// Transform::Find takes these paths below "Level"; GameObject::Find takes the unique names
// (FallVolume, FinishEntry, FinishCenter, StopWall).
// The triggers carry their behaviours: a corner's Turn a RotationTrigger (for the player's
// layer), FallVolume a FallDown, FinishEntry an EnterWinGameTrigger facing FinishCenter,
// FinishCenter an EnterCenterTrigger, StopWall a StopWallTrigger.
#pragma once

#include <vector>

#include "content/LevelFile.h"

namespace engine {
class GameObject;
}

namespace content {

class LevelObjectKinds;

// Sizes of what the builder makes, in world units.
inline constexpr float kGroundThickness = 1.0f;     // ground boxes reach from y = -1 to y = 0
inline constexpr float kTriggerHeight = 2.0f;       // triggers reach from the ground to y = 2
inline constexpr float kFinishTriggerDepth = 1.0f;  // along the finish
inline constexpr float kStopWallHeight = 3.0f;
inline constexpr float kStopWallDepth = 1.0f;
inline constexpr float kFallVolumeThickness = 10.0f;

// What BuildLevel made. The pointers are for the code that goes on to build the same scene;
// later on, find the objects by name.
struct BuiltLevel {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> pieces;  // one per track piece
    engine::GameObject* fallVolume = nullptr;
    engine::GameObject* finish = nullptr;
    engine::GameObject* finishEntry = nullptr;
    engine::GameObject* finishCenter = nullptr;
    engine::GameObject* stopWall = nullptr;
    std::vector<engine::GameObject*> objects;  // one per placed object
};

// `level` must be one that LoadLevelText accepted with the same kinds.
BuiltLevel BuildLevel(const LevelDefinition& level);
BuiltLevel BuildLevel(const LevelDefinition& level, const LevelObjectKinds& kinds);

}  // namespace content
