// Which coordinates a move works in: the world's, or the object's own (relative to its parent).
#pragma once

namespace engine {

enum class Space {
    World,  // world position
    Self,   // local position, relative to the parent
};

}  // namespace engine
