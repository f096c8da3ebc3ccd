#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {
World* gCurrent = nullptr;

// Adds the wall time since the last lap to a phase's sum, when timing is on.
class PhaseClock {
public:
    explicit PhaseClock(bool on) : on_(on) {
        if (on_) last_ = std::chrono::steady_clock::now();
    }
    void Lap(double& sum) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        sum += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    bool on_;
    std::chrono::steady_clock::time_point last_;
};
}  // namespace

void World::SetPhaseTiming(bool on) {
    phaseTiming_ = on;
    phaseTimes_ = {};
}

World::World() : prefs_(std::make_unique<PrefsStore>()), scenes_(*this) {
    previous_ = gCurrent;
    gCurrent = this;
}

World::~World() {
    // Every OnDisable/OnDestroy runs while all objects still exist, then everything goes.
    std::vector<Ref<Object>> all;
    for (const auto& scene : scenes_.loaded_) {
        for (GameObject* root : scene->RootObjects()) all.emplace_back(root);
    }
    if (scenes_.persistent_) {
        for (GameObject* root : scenes_.persistent_->RootObjects()) all.emplace_back(root);
    }
    if (scenes_.templates_) {
        for (GameObject* root : scenes_.templates_->RootObjects()) all.emplace_back(root);
    }
    DestroyBatch(all);
    scenes_.pending_.clear();
    scenes_.loaded_.clear();
    scenes_.persistent_.reset();
    scenes_.templates_.reset();
    gCurrent = previous_;
    // The systems go last, the highest rank first: each may rely on those below it.
    for (size_t i = kSystemRanks; i-- > 0;) ranked_[i].reset();
}

World& World::Current() {
    assert(gCurrent && "no world: make an engine::World first");
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

void World::SetPrefs(std::unique_ptr<PrefsStore> store) {
    prefs_ = std::move(store);
}

void World::AddSystem(FrameSystem* system) {
    systems_.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) {
    std::erase(systems_, system);
}

template <class Step>
void World::RunSystems(Step step) {
    // One made during the step runs in it when its rank is further on.
    for (const std::unique_ptr<FrameSystem>& system : ranked_) {
        if (system) step(*system);
    }
    for (size_t i = 0; i < systems_.size(); ++i) step(*systems_[i]);
}

Scene* World::CreationScene() {
    return buildTargets_.empty() ? scenes_.ActiveScene() : buildTargets_.back();
}

void World::BeginBuild(Scene* target) {
    ++buildDepth_;
    buildTargets_.push_back(target);
}

void World::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    buildTargets_.pop_back();
    if (--buildDepth_ > 0) return;
    // Take the list: a hook may open and close a build of its own (load a scene, instantiate
    // a template), which wakes only what it made. Behaviours added by hooks outside any build
    // wake at once.
    std::vector<Ref<Behaviour>> waking;
    waking.swap(pendingWake_);
    for (const Ref<Behaviour>& ref : waking) {
        Behaviour* b = ref.Get();
        if (b && b->GetGameObject()->ActiveInHierarchy()) Wake(b);
    }
    if (pendingWake_.empty()) {
        waking.clear();
        pendingWake_.swap(waking);  // keeps the capacity
    }
}

void World::OnBehaviourAdded(Behaviour* behaviour) {
    behaviour->updateSlot_ = static_cast<int32_t>(behaviours_.size());
    behaviours_.push_back(behaviour);
    skips_.push_back(ClassSkips(*behaviour));
    listed_.push_back(0);  // it joins the hook lists once enabled
    if (behaviour->GetGameObject()->ActiveInHierarchy()) Wake(behaviour);
}

uint8_t* World::ClassSkips(const Behaviour& behaviour) {
    // One made by AddComponent (or copied from one) carries its class's index: no lookup by name.
    const uint32_t index = behaviour.ClassIndex();
    if (index == 0) return &classSkips_[std::type_index(typeid(behaviour))];
    if (index >= skipsByIndex_.size()) skipsByIndex_.resize(index + 1, 0);
    return &skipsByIndex_[index];
}

void World::OnBehaviourRemoved(Behaviour* behaviour) {
    if (behaviour->updateSlot_ < 0) return;
    behaviours_[behaviour->updateSlot_] = nullptr;
    behaviour->updateSlot_ = -1;
    ++holes_;
}

void World::OnBehaviourEnabled(Behaviour* behaviour) {
    if (behaviour->updateSlot_ < 0) return;
    const auto slot = static_cast<uint32_t>(behaviour->updateSlot_);
    if (!behaviour->started_) toStart_.push_back(slot);
    JoinLists(slot);
}

void World::JoinLists(uint32_t slot) {
    for (const uint8_t hook : {kSkipUpdate, kSkipLateUpdate}) {
        if ((*skips_[slot] | listed_[slot]) & hook) continue;
        listed_[slot] |= hook;
        ListOf(hook).joins.push_back(slot);
    }
}

void World::RelistAll() {
    for (const uint8_t hook : {kSkipUpdate, kSkipLateUpdate}) {
        HookList& list = ListOf(hook);
        list.slots.clear();
        list.joins.clear();
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            const Behaviour* b = behaviours_[i];
            if (b && b->enableCalled_ && !(*skips_[i] & hook)) {
                listed_[i] |= hook;
                list.slots.push_back(static_cast<uint32_t>(i));
            } else {
                listed_[i] &= static_cast<uint8_t>(~hook);
            }
        }
    }
}

void World::Wake(Behaviour* b) {
    if (buildDepth_ > 0) {
        pendingWake_.emplace_back(b);
        return;
    }
    const Ref<Behaviour> alive(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        if (!alive) return;
    }
    if (b->enabled_ && !b->enableCalled_ && b->GetGameObject()->ActiveInHierarchy()) {
        b->enableCalled_ = true;
        OnBehaviourEnabled(b);
        b->OnEnable();
    }
}

void World::Sleep(Behaviour* b) {
    if (b->enableCalled_) {
        b->enableCalled_ = false;
        b->OnDisable();
    }
    scheduler_.StopAll(b);
}

void World::Tick(float deltaTime) {
    TimeState& t = time_;
    const float unscaled = std::min(std::max(deltaTime, 0.0f), t.maximumDeltaTime);
    // The scale is read once per frame, so a change made during a frame applies to the next.
    const float dt = unscaled * (t.timeScale > 0 ? t.timeScale : 0.0f);
    ++t.frameCount;
    if (t.frameCount > 0) {
        t.time += dt;
        t.unscaledTime += unscaled;
    }
    t.deltaTime = dt;
    t.unscaledDeltaTime = unscaled;
    scheduler_.BeginFrame(t.frameCount, t.time);

    PhaseTimes& spent = phaseTimes_;
    PhaseClock clock(phaseTiming_);
    // 1. Physics at a fixed rate, as many steps as the game time needs.
    while (fixedTime_ + t.fixedDeltaTime <= t.time + Scheduler::kTimeSlack) {
        fixedTime_ += t.fixedDeltaTime;
        RunSystems([&](FrameSystem& s) { s.FixedStep(t.fixedDeltaTime); });
    }
    clock.Lap(spent.physics);
    // 2. Input.
    RunSystems([](FrameSystem& s) { s.Input(); });
    clock.Lap(spent.input);
    // 3. Start, Update.
    RunStartAndUpdate();
    clock.Lap(spent.updates);
    // 4. Scene loads and unloads, then routines waiting for a frame, for seconds or for an
    //    operation.
    scenes_.CompletePending(t.frameCount);
    scheduler_.ResumeFrameWaiters();
    clock.Lap(spent.routines);
    // 5. Animation.
    RunSystems([](FrameSystem& s) { s.Animate(); });
    // 6. LateUpdate, bone offsets.
    RunLateUpdate();
    RunSystems([](FrameSystem& s) { s.AfterLateUpdate(); });
    clock.Lap(spent.animation);
    // 7. Drawing.
    RunSystems([](FrameSystem& s) { s.Draw(); });
    clock.Lap(spent.drawing);
    // 8. Routines waiting for the end of the frame.
    scheduler_.ResumeEndOfFrame();
    clock.Lap(spent.routines);
    // 9. Removal.
    ProcessDestroys();
    clock.Lap(spent.removal);
    if (phaseTiming_) ++spent.frames;
}

void World::RunStartAndUpdate() {
    // Behaviours made during a Start also start in this frame; those made during an Update
    // start in the next one. They start in creation order; a Start that enables another
    // behaviour has it start in this pass if it lies further on in that order, else in the
    // next frame's.
    if (!toStart_.empty()) {
        std::vector<uint32_t>& due = startScratch_;
        due.swap(toStart_);
        std::sort(due.begin(), due.end());
        due.erase(std::unique(due.begin(), due.end()), due.end());
        for (size_t k = 0; k < due.size(); ++k) {
            const uint32_t i = due[k];
            Behaviour* b = behaviours_[i];
            if (b && !b->started_ && b->enableCalled_) {
                b->started_ = true;
                b->Start();
            }
            if (toStart_.empty()) continue;
            // Enabled by that Start: further on joins this pass, the rest waits.
            const size_t before = due.size();
            std::erase_if(toStart_, [&](uint32_t j) {
                if (j <= i) return false;
                due.push_back(j);
                return true;
            });
            if (due.size() == before) continue;
            std::sort(due.begin() + static_cast<std::ptrdiff_t>(k) + 1, due.end());
            due.erase(std::unique(due.begin() + static_cast<std::ptrdiff_t>(k) + 1, due.end()), due.end());
        }
        due.clear();
    }
    RunHook(kSkipUpdate);
}

void World::RunHook(uint8_t hook) {
    HookList& list = ListOf(hook);
    // The run reads the list as it stood and writes it anew, leaving out what it finds
    // disabled, removed or skipped, and taking in the joins in their places.
    std::vector<uint32_t>& from = list.scratch;
    from.swap(list.slots);
    list.slots.clear();
    std::vector<uint32_t>& ahead = list.ahead;
    ahead.swap(list.joins);
    list.joins.clear();
    std::sort(ahead.begin(), ahead.end());
    size_t a = 0, q = 0;
    while (a < from.size() || q < ahead.size()) {
        const uint32_t i =
            a < from.size() && (q == ahead.size() || from[a] < ahead[q]) ? from[a++] : ahead[q++];
        Behaviour* b = behaviours_[i];
        if (!b || !b->enableCalled_ || (*skips_[i] & hook)) {
            listed_[i] &= static_cast<uint8_t>(~hook);
            continue;
        }
        list.slots.push_back(i);
        if (!b->started_) continue;
        if (hook == kSkipUpdate) {
            b->Update();
            // Removal waits for the end of the frame, so the slot still holds it.
            if (b->noUpdate_) SkipForClass(i, kSkipUpdate);
        } else {
            b->LateUpdate();
            if (b->noLateUpdate_) SkipForClass(i, kSkipLateUpdate);
        }
        // Enabled by that hook: one further on in creation order runs in this pass, one
        // already passed from the next on. New behaviours have not started: they wait too.
        if (list.joins.empty()) continue;
        std::erase_if(list.joins, [&](uint32_t j) {
            if (j <= i) return false;
            ahead.insert(std::upper_bound(ahead.begin() + static_cast<std::ptrdiff_t>(q), ahead.end(), j), j);
            return true;
        });
    }
    from.clear();
    ahead.clear();
}

void World::RunLateUpdate() {
    RunHook(kSkipLateUpdate);
}

void World::SendApplicationPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && b->GetGameObject()->ActiveInHierarchy()) b->OnApplicationPause(paused);
    }
}

void World::SendApplicationQuit() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_) b->OnApplicationQuit();
    }
}

void World::QueueDestroy(Object* object, float seconds) {
    if (seconds > 0) {
        timedDestroys_.push_back({Ref<Object>(object), time_.time + seconds});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->destroying_) return;
        g->destroying_ = true;
    }
    destroyQueue_.emplace_back(object);
}

void World::ProcessDestroys() {
    if (!timedDestroys_.empty()) {
        std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
            if (!d.object) return true;
            if (time_.time + Scheduler::kTimeSlack < d.due) return false;
            QueueDestroy(d.object.Get());
            return true;
        });
    }
    std::vector<Ref<Object>> batch;
    while (!destroyQueue_.empty()) {
        batch.swap(destroyQueue_);
        DestroyBatch(batch);
        batch.clear();
    }
    CompactBehaviours();
}

void World::DestroyNow(GameObject* object) {
    std::vector<Ref<Object>> batch{Ref<Object>(object)};
    DestroyBatch(batch);
}

void World::DestroyBatch(std::vector<Ref<Object>>& batch) {
    // Gather whole subtrees once each, parents before children.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    for (const Ref<Object>& ref : batch) {
        Object* target = ref.Get();
        if (!target) continue;
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            if (g->removing_) continue;
            const size_t first = objects.size();
            g->removing_ = true;
            objects.push_back(g);
            for (size_t i = first; i < objects.size(); ++i) {
                for (Transform* child : objects[i]->GetTransform()->Children()) {
                    GameObject* c = child->GetGameObject();
                    if (!c->removing_) {
                        c->removing_ = true;
                        objects.push_back(c);
                    }
                }
            }
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            // Destroy may have been called more than once on it this frame: one OnDestroy.
            if (std::find(components.begin(), components.end(), c) == components.end())
                components.push_back(c);
        }
    }
    // Hooks first, while everything in the batch still exists.
    // Refs from here on: the hooks below may remove things.
    const std::vector<Ref<Component>> listed(components.begin(), components.end());
    std::vector<Ref<Behaviour>> dying;
    for (GameObject* g : objects) {
        for (const auto& c : g->components_) {
            if (auto* b = ComponentCast<Behaviour>(c.get())) dying.emplace_back(b);
        }
    }
    for (Component* c : components) {
        if (c->GetGameObject()->removing_) continue;
        if (auto* b = ComponentCast<Behaviour>(c)) dying.emplace_back(b);
    }
    for (const Ref<Behaviour>& ref : dying) {
        if (Behaviour* b = ref.Get()) Sleep(b);
    }
    for (const Ref<Behaviour>& ref : dying) {
        Behaviour* b = ref.Get();
        if (b && b->awoken_) b->OnDestroy();
    }
    // Then the removal itself. A hook may have removed a listed component already.
    for (const Ref<Component>& ref : listed) {
        Component* c = ref.Get();
        if (!c || c->GetGameObject()->removing_) continue;
        auto& list = c->GetGameObject()->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
        }
    }
    for (GameObject* g : objects) {
        Transform* t = g->GetTransform();
        if (t->parent_ && !t->parent_->GetGameObject()->removing_) t->LeaveParent();
    }
    // Children first, so no object outlives its parent.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* g = *it;
        std::unique_ptr<GameObject> owned = g->scene_->Release(g);
    }
}

void World::CompactBehaviours() {
    // The holes are skipped where they are until they are many: then closing them all costs
    // no more than the removals that made them.
    if (holes_ == 0 || holes_ * 2 < behaviours_.size()) return;
    // Behaviours waiting to start keep their place in the queue by their new slots.
    std::vector<Behaviour*> waiting;
    for (const uint32_t i : toStart_) {
        if (behaviours_[i]) waiting.push_back(behaviours_[i]);
    }
    size_t kept = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[kept] = behaviours_[i];
        skips_[kept] = skips_[i];
        listed_[kept] = listed_[i];
        behaviours_[kept]->updateSlot_ = static_cast<int32_t>(kept);
        ++kept;
    }
    behaviours_.resize(kept);
    skips_.resize(kept);
    listed_.resize(kept);
    RelistAll();
    holes_ = 0;
    toStart_.clear();
    for (const Behaviour* b : waiting) toStart_.push_back(static_cast<uint32_t>(b->updateSlot_));
}

}  // namespace engine
