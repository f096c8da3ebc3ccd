#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->GetTransform()->Parent()) roots.push_back(object.get());
    }
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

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

Scene* SceneManager::CreateScene(std::string name) {
    loaded_.push_back(std::make_unique<Scene>(std::move(name), -1));
    Scene* scene = loaded_.back().get();
    if (!active_) active_ = scene;
    return scene;
}

Scene* SceneManager::LoadNow(int buildIndex) {
    assert(buildIndex >= 0 && buildIndex < BuildCount() && "no such scene in the build list");
    loaded_.push_back(std::make_unique<Scene>(buildList_[buildIndex].name, buildIndex));
    Scene* scene = loaded_.back().get();
    if (!active_) active_ = scene;
    world_.BeginBuild(scene);
    buildList_[buildIndex].builder(*scene);
    world_.EndBuild();
    return scene;
}

void SceneManager::UnloadNow(Scene* scene) {
    std::vector<Ref<Object>> batch;
    for (GameObject* root : scene->RootObjects()) batch.emplace_back(root);
    world_.DestroyBatch(batch);
    scene->loaded_ = false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : loaded_) {
        if (scene->BuildIndex() == buildIndex) return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::PersistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return persistent_.get();
}

}  // namespace engine
