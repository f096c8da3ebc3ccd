// Key: the keys a program may act on, whichever platform reports them (others are not
// reported).
#pragma once

namespace engine::platform {

enum class Key { R, F1, GraveAccent };

}  // namespace engine::platform
