/*
 * Keeps named clips and plays one at a time by moving a clock and writing the sampled pose to the
 * object's transforms. Play only selects an entry and resets the clock; the pose changes in
 * Advance, which binds the clip on first use, samples it and ends playback. Enabling registers the
 * component with the current world's AnimationSystem, and disabling or destroying it takes it out
 * again.
 */
#include "engine/anim/Animation.h"

#include <span>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// A clone (see Instantiate) shares the clips and what plays; it binds to its own children and
// joins the animation phase when it wakes.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      clips_(other.clips_),
      playing_(other.playing_),
      time_(other.time_),
      entered_(other.entered_) {
    // The copied offsets index the source's targets_, which is not copied; -1 makes Advance bind
    // again.
    for (Entry& e : clips_) e.firstTarget = -1;
}

Animation::~Animation() {
    if (system_) system_->Remove(this);
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
    if (!added) return;
    if (name.empty()) name = added->name;
    if (const int i = Find(name); i >= 0) {
        // The old clip's targets stay in targets_ unused; the new one binds on its first play.
        clips_[i].clip = std::move(added);
        clips_[i].firstTarget = -1;
        return;
    }
    clips_.push_back({std::move(name), std::move(added), -1});
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 ? clips_[i].clip.get() : nullptr;
}

bool Animation::Play() {
    const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
    if (!clip) {
        Debug::LogWarning("animation on '" + owner + "' has no default clip to play", GetGameObject());
        return false;
    }
    int i = -1;
    for (size_t k = 0; k < clips_.size(); ++k) {
        // Matched by pointer, so a default clip added under another name plays under that name.
        if (clips_[k].clip == clip) i = static_cast<int>(k);
    }
    if (i < 0) {
        AddClip(clip);
        i = Find(clip->name);
    }
    return Play(clips_[i].name);
}

bool Animation::Play(std::string_view name) {
    const int i = Find(name);
    if (i < 0) {
        const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
        Debug::LogWarning("animation on '" + owner + "': no clip '" + std::string(name) + "' to play",
                          GetGameObject());
        return false;
    }
    playing_ = i;
    time_ = 0;
    entered_ = true;
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[playing_].name == name;
}

void Animation::Advance(float deltaTime) {
    if (playing_ < 0 || !GetGameObject()) return;
    // The first step after Play leaves the clock at 0: steps of 0.02 sample 0, 0.02, 0.04.
    if (entered_) {
        entered_ = false;
    } else {
        time_ += deltaTime;
    }
    Entry& e = clips_[playing_];
    // Bind appends one target per track, null for a missing child, so track i stays at firstTarget
    // + i. If the first clip bound has 3 tracks, the next one starts at 3.
    if (e.firstTarget < 0) {
        e.firstTarget = static_cast<int32_t>(targets_.size());
        e.clip->Bind(*GetTransform(), targets_);
    }
    const std::span<const Ref<Transform>> all(targets_);
    const size_t first = static_cast<size_t>(e.firstTarget);
    e.clip->Sample(e.clip->ClipTime(time_),
                   all.subspan(first, std::min(e.clip->tracks.size(), all.size() - first)));
    // Tested after sampling, so a clip that does not loop still gets its end pose, ClipTime having
    // clamped the time to its length.
    if (e.clip->IsOver(time_)) playing_ = -1;
}

void Animation::OnEnable() {
    AnimationSystem::Of(World::Current()).Add(this);
}

void Animation::OnDisable() {
    if (system_) system_->Remove(this);
}

void Animation::Start() {
    // A clip already playing, from an earlier Play or copied from a template, is not restarted.
    if (playAutomatically && clip && !IsPlaying()) Play();
}

}  // namespace engine
