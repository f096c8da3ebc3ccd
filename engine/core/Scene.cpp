/*
 * Keeps scenes and the objects they own, and runs loads and unloads either at once or through a
 * queue. An asynchronous request is stamped with the frame it was made in and waits in pending_
 * until CompletePending reaches it on a later frame; there a load goes through Build and an unload
 * through UnloadNow, the same steps the immediate calls use. Scenes in loaded_ are owned by that
 * list, and active_ is a plain pointer into it, so Forget must correct active_ whenever a scene
 * leaves. Queued unloads name their scene by serial, not by pointer.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here, where GameObject is a complete type: the header only declares it, and destroying
// objects_ needs its destructor.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->GetTransform()->Parent()) roots.push_back(object.get());
    }
    return roots;
}

// The slot is read before the push, so it equals the object's position in objects_. Release relies
// on that to find the object without a search.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

// Takes an object out in constant time and hands its ownership to the caller. The last object
// fills the gap: releasing slot 1 of 5 moves the object of slot 4 into slot 1 and corrects its
// sceneSlot_. When the object is itself the last, that step must be skipped, since its entry has
// already been emptied by the move.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    assert(object->scene_ == this);
    const size_t slot = object->sceneSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    object->scene_ = nullptr;
    return owned;
}

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

void SceneManager::AddToBuildList(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(const std::string& path) const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == path) return static_cast<int>(i);
    }
    return -1;
}

// Makes the scene but adds it to no list; the caller decides when it joins loaded_. Serials start
// at 1, so the default target of 0 in a Pending matches no scene made here.
std::unique_ptr<Scene> SceneManager::MakeScene(int buildIndex) {
    auto scene =
        std::make_unique<Scene>(buildIndex >= 0 ? buildList_[buildIndex].name : std::string(), buildIndex);
    if (buildIndex >= 0) scene->path_ = scene->name_;
    scene->serial_ = ++lastSerial_;
    return scene;
}

Scene* SceneManager::CreateScene(std::string name) {
    std::unique_ptr<Scene> scene = MakeScene(-1);
    // MakeScene(-1) leaves name and path empty. Only the name is filled in, so the path stays
    // empty for a scene made at run time.
    scene->name_ = std::move(name);
    loaded_.push_back(std::move(scene));
    Scene* created = loaded_.back().get();
    if (!active_) active_ = created;
    return created;
}

Scene* SceneManager::LoadNow(int buildIndex) {
    assert(buildIndex >= 0 && buildIndex < BuildCount() && "no such scene in the build list");
    loaded_.push_back(MakeScene(buildIndex));
    Scene* scene = loaded_.back().get();
    if (!active_) active_ = scene;
    std::string error;
    // After a failed build the scene has already been destroyed by Forget, so the pointer must not
    // be returned.
    return Build(scene, error) ? scene : nullptr;
}

// The scene must already be in loaded_, because a failure ends in Forget, which looks it up there.
// BeginBuild and EndBuild are paired on both the success and the failure path. When this returns
// false the scene no longer exists, and callers may not touch it.
bool SceneManager::Build(Scene* scene, std::string& error) {
    world_.BeginBuild(scene);
    try {
        buildList_[scene->buildIndex_].builder(*scene);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    if (error.empty()) {
        world_.EndBuild();  // the creation hooks of the whole scene
        return true;
    }
    error = "building the scene \"" + scene->name_ + "\" failed: " + error;
    Debug::LogError(error);
    // Nothing of it has woken yet: remove it quietly, then close the build.
    RemoveObjects(scene);
    world_.EndBuild();
    Forget(scene);
    return false;
}

void SceneManager::RemoveObjects(Scene* scene) {
    // Hooks of the objects going may make new ones in this scene: those go too.
    for (int pass = 0; pass < 8 && scene->ObjectCount() > 0; ++pass) {
        // Roots are held as Refs, so one that is removed along the way tests empty instead of
        // dangling. RootObjects returns a fresh list on each pass, which picks up objects made by
        // hooks during the previous one.
        std::vector<Ref<Object>> batch;
        for (GameObject* root : scene->RootObjects()) batch.emplace_back(root);
        world_.DestroyBatch(batch);
    }
}

void SceneManager::Forget(Scene* scene) {
    scene->loaded_ = false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    assert(it != loaded_.end());
    // Ownership moves to a local, so the scene and whatever it still holds are destroyed only on
    // return, after loaded_ and active_ no longer mention it.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

void SceneManager::UnloadNow(Scene* scene) {
    // Objects made by the hooks of the objects going land in another scene if there is one
    // (else in this one, and go with it).
    if (active_ == scene) {
        // With A (active), B and C loaded, unloading A makes B active before the first hook runs.
        // If A is the only scene, it stays active until Forget clears it.
        for (const auto& s : loaded_) {
            if (s.get() != scene) {
                active_ = s.get();
                break;
            }
        }
    }
    RemoveObjects(scene);
    Forget(scene);
}

AsyncOperation SceneManager::Queue(Pending pending) {
    pending.requestFrame = world_.GetTime().frameCount;
    // The handle is copied out first, because the next line moves the request into the list.
    AsyncOperation op = pending.op;
    pending_.push_back(std::move(pending));
    return op;
}

// The warning is logged at once, but the failure goes through the queue like other requests, so
// the caller gets an operation that finishes on a later frame and never inside the call.
AsyncOperation SceneManager::Refuse(std::string error) {
    Debug::LogWarning(error);
    Pending p;
    p.kind = OpKind::Fail;
    p.error = std::move(error);
    return Queue(std::move(p));
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= BuildCount()) {
        return Refuse("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex) +
                      " (the build list has " + std::to_string(BuildCount()) + ")");
    }
    Pending p;
    p.kind = OpKind::Load;
    // The scene exists, with its serial, from the moment of the request, so an unload can be
    // queued for it before it is built. It stays out of loaded_ until CompletePending moves it
    // there.
    p.scene = MakeScene(buildIndex);
    p.scene->loaded_ = false;
    return Queue(std::move(p));
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& path) {
    const int index = BuildIndexOf(path);
    if (index < 0) return Refuse("LoadSceneAsync: no scene \"" + path + "\" in the build list");
    return LoadSceneAsync(index);
}

// A second request for the same scene shares the first one's operation. Unloading a scene whose
// load is still pending works through queue order: if both are asked for in frame 10, frame 11
// completes the load first and then finds the scene to unload.
AsyncOperation SceneManager::QueueUnload(Scene* scene) {
    for (const Pending& p : pending_) {
        if (!p.done && p.kind == OpKind::Unload && p.target == scene->serial_) return p.op;
    }
    Pending p;
    p.kind = OpKind::Unload;
    p.target = scene->serial_;
    return Queue(std::move(p));
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene* scene) {
    // Only pointers are compared: a stale one is never read.
    const auto same = [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; };
    if (scene && std::any_of(loaded_.begin(), loaded_.end(), same)) return QueueUnload(scene);
    for (const Pending& p : pending_) {
        if (!p.done && p.kind == OpKind::Load && p.scene.get() == scene && scene) return QueueUnload(scene);
    }
    if (scene && (scene == persistent_.get() || scene == templates_.get())) {
        return Refuse("UnloadSceneAsync: the scene \"" + scene->name_ + "\" cannot be unloaded");
    }
    return Refuse("UnloadSceneAsync: that scene is not loaded");
}

// Searches loaded scenes first, then pending loads, and prefers one that is not being unloaded.
// With index 2 loaded twice, the first call takes the earlier scene, a second call the later one,
// and a third gets the earlier scene's existing operation back through `first`.
AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
    const auto beingUnloaded = [&](const Scene* scene) {
        return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
            return !p.done && p.kind == OpKind::Unload && p.target == scene->serial_;
        });
    };
    Scene* first = nullptr;  // the first of that index, should every one be going already
    const auto consider = [&](Scene* scene) {
        if (scene->buildIndex_ != buildIndex) return false;
        if (!first) first = scene;
        return !beingUnloaded(scene);
    };
    for (const auto& scene : loaded_) {
        if (consider(scene.get())) return QueueUnload(scene.get());
    }
    for (const Pending& p : pending_) {
        if (!p.done && p.kind == OpKind::Load && consider(p.scene.get())) return QueueUnload(p.scene.get());
    }
    if (first) return QueueUnload(first);
    return Refuse("UnloadSceneAsync: no scene with build index " + std::to_string(buildIndex) + " is loaded");
}

Scene* SceneManager::FindLoaded(uint32_t serial) const {
    for (const auto& scene : loaded_) {
        if (scene->serial_ == serial) return scene.get();
    }
    return nullptr;
}

void SceneManager::CompletePending(int frame) {
    // By index: hooks run below may ask for more (those wait for the next frame, being asked
    // for in this one) and move the list.
    size_t i = 0;
    // Requests are appended in frame order, so the first one that is too new ends the loop. One
    // made in frame 7 is passed over in frame 7 and completed in frame 8.
    for (; i < pending_.size() && pending_[i].requestFrame < frame; ++i) {
        Pending& p = pending_[i];
        // Marked before any hook can run, so that an unload asked for by a hook does not join an
        // operation that is already finishing.
        p.done = true;
        // A copy, because hooks may add requests and reallocate pending_, which leaves `p`
        // dangling. After Build or UnloadNow only locals are used.
        AsyncOperation op = p.op;
        switch (p.kind) {
            case OpKind::Load: {
                Scene* scene = p.scene.get();
                scene->loaded_ = true;
                loaded_.push_back(std::move(p.scene));
                if (!active_) active_ = scene;
                std::string error;
                if (Build(scene, error)) {
                    op.Complete();
                } else {
                    op.Fail(std::move(error));
                }
                break;
            }
            case OpKind::Unload: {
                const uint32_t target = p.target;
                if (Scene* scene = FindLoaded(target)) {
                    UnloadNow(scene);
                    op.Complete();
                } else {
                    // Its load failed, or it was unloaded at once meanwhile.
                    op.Fail("UnloadSceneAsync: the scene was no longer loaded");
                }
                break;
            }
            case OpKind::Fail:
                op.Fail(std::move(p.error));
                break;
        }
    }
    // Erased in one go after the loop, so indices stay valid while hooks run. Requests added
    // meanwhile sit at or after `i` and are kept.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i));
}

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < SceneCount() ? loaded_[index].get() : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The pointer is only compared with the loaded scenes, not read. The survivors' scene and the
    // template store are not in that list, so they are refused too.
    if (!scene ||
        std::none_of(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; })) {
        return false;
    }
    active_ = scene;
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : loaded_) {
        if (scene->BuildIndex() == buildIndex) return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        persistent_->serial_ = ++lastSerial_;
    }
    return persistent_.get();
}

// Made on first use and kept outside loaded_, so searches over loaded scenes do not find it. The
// templateStore_ flag is what IsTemplate tests.
Scene* SceneManager::TemplateStore() {
    if (!templates_) {
        templates_ = std::make_unique<Scene>("Templates", -1);
        templates_->serial_ = ++lastSerial_;
        templates_->loaded_ = false;
        templates_->templateStore_ = true;
    }
    return templates_.get();
}

}  // namespace engine
