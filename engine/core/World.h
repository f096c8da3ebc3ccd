// World: one running game. It owns the scenes, the time, the routine scheduler, the
// preferences store, the random generator and the engine's frame systems, and steps one frame
// per Tick:
//
//   1. physics steps at a fixed 50 Hz, with their contact callbacks   (systems: FixedStep)
//   2. input: pointer notifications of the UI event system            (systems: Input)
//   3. Start for behaviours that have not started, then Update
//   4. scene loads and unloads asked for on an earlier frame complete, in the order asked
//      (a load builds its scene and runs its creation hooks, an unload removes its objects
//      with OnDisable/OnDestroy); then routines waiting for the next frame, for seconds or
//      for an operation (so a routine awaiting a load goes on in the frame it completes)
//   5. animation                                                      (systems: Animate)
//   6. LateUpdate, then bone offsets                                  (systems: AfterLateUpdate)
//   7. drawing                                                        (systems: Draw)
//   8. routines waiting for the end of the frame, in the order they began waiting
//   9. removal of destroyed objects
//
// Inside each systems' step the engine's systems run in the order of SystemRank, whichever
// was made first, and then the systems added with AddSystem, in the order added.
//
// Exactly one world is current at a time (the last one made); game code reaches it through
// the static front ends (Time, Random, PlayerPrefs, GameObject::Find...).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class PrefsStore;

// A part of the engine that takes part in the frame (physics, input, animation, drawing).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void FixedStep(float /*step*/) {}
    virtual void Input() {}
    virtual void Animate() {}
    virtual void AfterLateUpdate() {}
    virtual void Draw() {}
};

// The engine's frame systems, one of each per world, in rank order: in every step of the frame
// they run in this order (those the world has made), and when the world goes they are torn
// down in the reverse order. Each system class names its rank (`static constexpr SystemRank
// kRank`) and is made on first use with World::System<T>().
//
//   rank           class                        steps it works in
enum class SystemRank : uint8_t {
    Physics,       // PhysicsWorld                 FixedStep: bodies move, then their contacts
    Sdk,           // sdk::SdkHost                 Input: the SDK stand-ins' answers now due, so
                   //                              this frame's taps meet the state they made
    InputDevices,  // InputDevices                 (none: the platform reports between frames)
    Ui,            // ui::EventSystem              Input: pointer samples become notifications
    Animation,     // AnimationSystem              Animate: animators and clips pose the bones;
                   //                              AfterLateUpdate: bone offsets go on top
    Tween,         // tween::TweenSystem           Animate: tweens, after (over) the clips
    Render,        // RenderSystem                 Draw: the frame is gathered and drawn
    Audio,         // audio::AudioSystem           Draw: the frame's sound is mixed
    Count
};
inline constexpr size_t kSystemRanks = static_cast<size_t>(SystemRank::Count);

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Runs one frame that follows `deltaTime` seconds after the previous one (clamped to the
    // maximum frame time). The first frame has game time 0.
    void Tick(float deltaTime);

    // Where a frame's time goes, summed over the frames since timing was switched on (wall
    // seconds per phase of Tick). Off by default: the clock is read only when it is on.
    struct PhaseTimes {
        double physics = 0;    // fixed steps
        double input = 0;      // input systems and the UI's pointer events
        double updates = 0;    // Start and Update
        double routines = 0;   // scene loads and routines of phase 4, and of the end of the frame
        double animation = 0;  // animation, LateUpdate, bone offsets
        double drawing = 0;
        double removal = 0;
        int64_t frames = 0;
        double Total() const { return physics + input + updates + routines + animation + drawing + removal; }
    };
    void SetPhaseTiming(bool on);
    const PhaseTimes& GetPhaseTimes() const { return phaseTimes_; }

    // The application goes to the background (true) or returns (false).
    void SendApplicationPause(bool paused);
    // The application ends: OnApplicationQuit for every behaviour; then the world is torn
    // down when destroyed.
    void SendApplicationQuit();

    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    Scheduler& Routines() { return scheduler_; }
    SceneManager& Scenes() { return scenes_; }
    RandomGenerator& Rng() { return rng_; }
    PrefsStore& Prefs() { return *prefs_; }
    // Replaces the preferences store (the default one keeps values in memory only).
    void SetPrefs(std::unique_ptr<PrefsStore> store);

    // The engine system T of this world, at its rank (T::kRank), made on first use; the world
    // owns it. T is made with T(World&).
    template <class T>
    T& System();
    // The same, or nullptr while it has not been made (a lookup by rank, no search).
    template <class T>
    T* FindSystem() const;
    // The system at `rank`, or nullptr.
    FrameSystem* SystemAt(SystemRank rank) const { return ranked_[static_cast<size_t>(rank)].get(); }

    // Systems from outside the engine (a test's recorder) run after the ranked ones, in the
    // order added. They are not owned; remove them before they go away.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // While a build scope is open, new behaviours wait for its end to wake (Awake, OnEnable),
    // so a scene's creation hooks all run after its objects and fields are set up.
    void BeginBuild(Scene* target);
    void EndBuild();
    // The scene new objects go to: the one being built, else the active one.
    Scene* CreationScene();

    // Scheduled for removal at the end of this frame.
    void QueueDestroy(Object* object, float seconds = 0);
    // Removes a whole object subtree now, with its OnDisable/OnDestroy hooks.
    void DestroyNow(GameObject* object);

    size_t BehaviourCount() const { return behaviours_.size() - holes_; }
    // How many behaviours the next Update pass looks at: the enabled ones whose class has an
    // Update, and those left since the last pass (disabled or removed meanwhile).
    size_t UpdateListSize() const { return updateList_.slots.size() + updateList_.joins.size(); }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;

    void OnBehaviourAdded(Behaviour* behaviour);
    void OnBehaviourRemoved(Behaviour* behaviour);
    // A behaviour's OnEnable is about to run: it may be due to start.
    void OnBehaviourEnabled(Behaviour* behaviour);
    // Awake (once) and OnEnable for a behaviour whose object became active.
    void Wake(Behaviour* behaviour);
    void Sleep(Behaviour* behaviour);

    void RunStartAndUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void DestroyBatch(std::vector<Ref<Object>>& batch);
    void CompactBehaviours();

    // Members are destroyed in reverse order: the scheduler outlives the scenes.
    TimeState time_;
    RandomGenerator rng_;
    Scheduler scheduler_;
    std::unique_ptr<PrefsStore> prefs_;
    std::vector<FrameSystem*> systems_;  // added from outside, in the order added
    // By rank; torn down in reverse rank order once every object is gone (see ~World).
    std::unique_ptr<FrameSystem> ranked_[kSystemRanks];
    // Runs one step of the frame on every system: the ranked ones, then those added.
    template <class Step>
    void RunSystems(Step step);
    std::vector<Behaviour*> behaviours_;  // in creation order; removed ones leave a nullptr
    // By class: the hooks found to do nothing (their defaults ran), skipped without touching
    // the behaviour. Every object of a class has the same hooks, so each slot of behaviours_
    // points at its class's entry (the map's entries stay where they are).
    static constexpr uint8_t kSkipUpdate = 1;
    static constexpr uint8_t kSkipLateUpdate = 2;
    // Classes are found by their class index (a deque: its entries stay where they are as
    // it grows), or, for a behaviour without one, by their type.
    std::deque<uint8_t> skipsByIndex_;
    std::unordered_map<std::type_index, uint8_t> classSkips_;
    std::vector<uint8_t*> skips_;
    uint8_t* ClassSkips(const Behaviour& behaviour);
    void SkipForClass(uint32_t slot, uint8_t hook) { *skips_[slot] |= hook; }
    // The slots whose Update (LateUpdate) may do something: the behaviours that are enabled
    // on an active object and whose class has the hook, in creation order. One that is
    // disabled, or whose class turns out to have nothing there, leaves the list when the next
    // run passes it; one enabled joins through `joins` (and, when the run going on has not
    // reached it yet, that very run). `listed_` (per slot of behaviours_, a bit per hook) says
    // whether a slot is in the list or its joins, so it is never there twice.
    struct HookList {
        std::vector<uint32_t> slots;
        std::vector<uint32_t> joins;    // not in `slots` yet; merged in by the next run
        std::vector<uint32_t> scratch;  // the list a run reads while it writes `slots`
        std::vector<uint32_t> ahead;    // joins the run going on has still to reach, in order
    };
    HookList updateList_;
    HookList lateUpdateList_;
    std::vector<uint8_t> listed_;
    HookList& ListOf(uint8_t hook) { return hook == kSkipUpdate ? updateList_ : lateUpdateList_; }
    // The behaviour in `slot` was enabled: it joins the lists of the hooks its class has.
    void JoinLists(uint32_t slot);
    // Lists every enabled behaviour anew (after the slots were renumbered).
    void RelistAll();
    // Runs Update (kSkipUpdate) or LateUpdate (kSkipLateUpdate) of the behaviours due.
    void RunHook(uint8_t hook);
    size_t holes_ = 0;
    std::vector<Ref<Behaviour>> pendingWake_;
    int buildDepth_ = 0;
    std::vector<Scene*> buildTargets_;
    std::vector<Ref<Object>> destroyQueue_;
    struct TimedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    double fixedTime_ = 0;
    bool phaseTiming_ = false;
    // The slots of behaviours enabled since the last start pass, which may not have started.
    std::vector<uint32_t> toStart_;
    std::vector<uint32_t> startScratch_;
    PhaseTimes phaseTimes_;
    World* previous_ = nullptr;
    SceneManager scenes_;
};

template <class T>
T& World::System() {
    std::unique_ptr<FrameSystem>& slot = ranked_[static_cast<size_t>(T::kRank)];
    if (!slot) slot = std::make_unique<T>(*this);
    assert(dynamic_cast<T*>(slot.get()) && "two system classes name the same rank");
    return static_cast<T&>(*slot);
}

template <class T>
T* World::FindSystem() const {
    return static_cast<T*>(ranked_[static_cast<size_t>(T::kRank)].get());
}

}  // namespace engine
