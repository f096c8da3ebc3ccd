// Scene: owns a set of scene objects. SceneManager: the build list, the loaded scenes in load
// order, the active scene (new objects go there) and the scene of objects that survive
// scene changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Index in the build list, or -1 for a scene made at run time.
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }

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
    friend void DontDestroyOnLoad(GameObject*);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Builds the content of a scene of the build list (objects are created in `scene`).
using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void AddToBuildList(std::string name, SceneBuilder builder);
    int BuildCount() const { return static_cast<int>(buildList_.size()); }
    const std::string& BuildName(int buildIndex) const { return buildList_.at(buildIndex).name; }

    // An empty scene made at run time.
    Scene* CreateScene(std::string name);
    // Builds a scene of the build list now; every Awake of the new scene runs before this
    // returns (and before any Start). The first scene loaded becomes the active one.
    Scene* LoadNow(int buildIndex);
    // Destroys every object of the scene at once and forgets it.
    void UnloadNow(Scene* scene);

    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    // Loaded scenes in load order (the survivors' scene not included).
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded_; }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Where DontDestroyOnLoad puts objects.
    Scene* PersistentScene();

private:
    friend class World;
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    World& world_;
    std::vector<Entry> buildList_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
};

}  // namespace engine
