// Scene: owns a set of scene objects. SceneManager: the build list, the loaded scenes in load
// order, the active scene (new objects go there), the scene of objects that survive scene
// changes, the template store, and additive asynchronous loading and unloading.
//
// Asynchronous loads and unloads never complete inside the call: they complete, in the order
// they were asked for, in the routine phase of a later frame (see World.h), just before the
// waiting routines go on, so a routine awaiting the operation goes on in that same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneRenderSettings.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

class GameObject;
class World;
namespace detail {
class Instantiation;
}

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // The build-list name of a scene of the build list; empty for a scene made at run time.
    const std::string& Path() const { return path_; }
    // Index in the build list, or -1 for a scene made at run time.
    int BuildIndex() const { return buildIndex_; }
    // In the loaded list (from the frame its load completes until its unload completes).
    bool IsLoaded() const { return loaded_; }
    // The template store: its objects are never active in the hierarchy.
    bool IsTemplateStore() const { return templateStore_; }

    // Fog and sky of this scene; they apply while it is the active scene.
    SceneRenderSettings& Render() { return render_; }
    const SceneRenderSettings& Render() const { return render_; }

    // Objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }
    // Every object of the scene (no particular order).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    friend class SceneManager;
    friend class detail::Instantiation;
    friend void DontDestroyOnLoad(GameObject*);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    std::string path_;
    int buildIndex_;
    uint32_t serial_ = 0;  // tells scenes apart even when one is freed and another takes its address
    bool loaded_ = true;
    bool templateStore_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    SceneRenderSettings render_;
};

// Builds the content of a scene of the build list (objects are created in `scene`). It may
// throw: the load then fails, and what was built is removed.
using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void AddToBuildList(std::string name, SceneBuilder builder);
    int BuildCount() const { return static_cast<int>(buildList_.size()); }
    int SceneCountInBuildSettings() const { return BuildCount(); }
    const std::string& BuildName(int buildIndex) const { return buildList_.at(buildIndex).name; }
    // Index of the first build-list scene named `path`, or -1.
    int BuildIndexOf(const std::string& path) const;

    // An empty scene made at run time, loaded at once.
    Scene* CreateScene(std::string name);
    // Builds a scene of the build list now; every Awake of the new scene runs before this
    // returns (and before any Start). The first scene loaded becomes the active one.
    // nullptr (with an error logged) if its builder threw.
    Scene* LoadNow(int buildIndex);
    // Destroys every object of the scene at once and forgets it.
    void UnloadNow(Scene* scene);

    // Loads a scene of the build list beside the loaded ones, by index or by path (its
    // build-list name). On a later frame the scene joins the end of the loaded list, is built,
    // and the creation hooks (Awake, OnEnable) of all its objects run; their Start comes on
    // the frame after. The operation is done from that frame on. A scene may be loaded more
    // than once. A bad index or path logs a warning and gives an operation that completes,
    // on a later frame, with Failed().
    AsyncOperation LoadSceneAsync(int buildIndex);
    AsyncOperation LoadSceneAsync(const std::string& path);
    // Unloads a loaded scene (or one whose load is still pending): on a later frame every
    // one of its objects is removed, with OnDisable and OnDestroy, and the scene leaves the
    // loaded list (do not use the pointer after that). Objects marked DontDestroyOnLoad are
    // not in it and stay. Asking again for a scene already being unloaded gives the same
    // operation. By index: the first scene of that index in load order that is not being
    // unloaded yet. A scene that is not loaded, the survivors' scene or the template store
    // gives a warning and an operation that completes with Failed().
    AsyncOperation UnloadSceneAsync(Scene* scene);
    AsyncOperation UnloadSceneAsync(int buildIndex);

    // Loaded scenes, in load order; neither the survivors' scene nor the template store counts.
    int SceneCount() const { return static_cast<int>(loaded_.size()); }
    // The scene at `index` of the loaded list, or nullptr when there is none.
    Scene* GetSceneAt(int index) const;

    Scene* ActiveScene() const { return active_; }
    // Makes a loaded scene the active one (where new objects go); false, and nothing changes,
    // for any other scene.
    bool SetActiveScene(Scene* scene);
    // Loaded scenes in load order (the survivors' scene not included).
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded_; }
    // The first loaded scene of that build index, or nullptr.
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Where DontDestroyOnLoad puts objects.
    Scene* PersistentScene();
    // Where object templates live (see Template.h); never loaded, never active.
    Scene* TemplateStore();

    // Loads and unloads asked for but not completed yet.
    size_t PendingCount() const { return pending_.size(); }

private:
    friend class World;
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    enum class OpKind { Load, Unload, Fail };
    struct Pending {
        OpKind kind = OpKind::Fail;
        AsyncOperation op;
        int requestFrame = 0;
        std::unique_ptr<Scene> scene;  // Load: the scene to build
        uint32_t target = 0;           // Unload: the scene's serial
        std::string error;             // Fail: why
        bool done = false;
    };

    // Called by the world in the routine phase of each frame: completes, in order, what was
    // asked for before `frame`.
    void CompletePending(int frame);
    AsyncOperation Queue(Pending pending);
    AsyncOperation Refuse(std::string error);
    AsyncOperation QueueUnload(Scene* scene);
    std::unique_ptr<Scene> MakeScene(int buildIndex);
    // Builds a loaded scene; false (and the scene emptied and dropped) if its builder threw.
    bool Build(Scene* scene, std::string& error);
    void RemoveObjects(Scene* scene);
    void Forget(Scene* scene);
    Scene* FindLoaded(uint32_t serial) const;

    World& world_;
    std::vector<Entry> buildList_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    uint32_t lastSerial_ = 0;
};

}  // namespace engine
