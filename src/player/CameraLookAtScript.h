// CameraLookAtScript: marks the point on the character that the camera follows (its own
// transform). The collector moves it up and down with the neck.
#pragma once

#include "engine/core/Component.h"

class CameraLookAtScript : public engine::Behaviour {};
