// Animation: the legacy single-clip player. It holds clips by name and plays one at a time on
// its object's children, in the animation phase of every frame while enabled and active. A
// clip that does not loop holds its last pose and stops playing at its end.
//
// A copy (a template's clone) shares the clips and binds to its own children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationSystem;
class Transform;

class Animation : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    // The default clip: what Play() plays (it joins the clips under its own name).
    std::shared_ptr<const AnimationClip> clip;
    // Plays the default clip when the component starts.
    bool playAutomatically = true;

    // Adds a clip under `name` (empty: the clip's own name); a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    // The clip of that name, or nullptr.
    const AnimationClip* GetClip(std::string_view name) const;

    // Plays the default clip from its start; false (with a warning) when there is none.
    bool Play();
    // Plays the named clip from its start, stopping the one playing; an unknown name is warned
    // about, changes nothing and gives false. This frame's animation phase poses its first frame.
    bool Play(std::string_view name);
    // Stops playing; the pose stays as it is.
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;

    // One step of the animation phase (phase 5, with the frame time).
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class AnimationSystem;

    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        int32_t firstTarget = -1;  // where its targets start in targets_; -1: not bound yet
    };
    int Find(std::string_view name) const;

    std::vector<Entry> clips_;
    std::vector<Ref<Transform>> targets_;
    int playing_ = -1;
    double time_ = 0;
    bool entered_ = false;

    AnimationSystem* system_ = nullptr;
    int32_t systemSlot_ = -1;
};

}  // namespace engine
