// Sounds: every sound of the game, made by code at start-up (a few notes each, see
// engine/audio/Synth.h), under the cue names the game plays them by (services/GameSounds.h).
#pragma once

#include "engine/audio/AudioSystem.h"

namespace content {

// Makes the cues and the music into `audio` (once: an audio system that has them is left as it is).
void BuildSounds(engine::audio::AudioSystem& audio);

}  // namespace content
