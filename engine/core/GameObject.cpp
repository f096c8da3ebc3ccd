/*
 * Builds game objects inside a scene, keeps their active state in step with the hierarchy, and
 * finds, moves and destroys them. Creation hands ownership to the scene first and then adds the
 * transform, through which parent and children are reached. The flag activeInHierarchy_ caches the
 * combined state of an object and its ancestors; a change runs down the tree and wakes or sleeps
 * the behaviours on the way. Destruction is only queued here, with the current World.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order of adding; the transform last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->GetGameObject()->scene_ : World::Current().CreationScene();
    assert(scene && "no scene to create objects in: load or create one first");
    return CreateIn(scene, std::move(name), parent);
}

GameObject* GameObject::CreateIn(Scene* scene, std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    // Room for the transform and the few components most objects get, in one allocation.
    object->components_.reserve(4);
    // Adopt takes the owning pointer, so only the raw one is used from here. The active flag is
    // set before the first component is attached, since a template's object must count as inactive
    // from the start.
    scene->Adopt(std::move(owned));
    object->activeInHierarchy_ = !scene->templateStore_;
    object->transform_ = object->AddComponent<Transform>();
    if (parent) object->transform_->SetParent(parent, false);
    return object;
}

bool GameObject::ParentActive() const {
    const Transform* parent = transform_->Parent();
    return parent ? parent->GetGameObject()->activeInHierarchy_ : !scene_->templateStore_;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // The component is linked to its object and stored before the world hears of it, so that a
    // hook run from there can already reach the object and find the component.
    components_.push_back(std::move(component));
    if (auto* behaviour = ComponentCast<Behaviour>(raw)) World::Current().OnBehaviourAdded(behaviour);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes: the combined state stays false, so no
    // hook runs until the parent is activated.
    UpdateActiveInHierarchy(ParentActive());
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk here, as it changes nothing for the objects below. For
    // example, a child with activeSelf_ false under a parent that wakes gets true && false =
    // false, and its whole subtree stays asleep.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = World::Current();
    // Hooks may add components: walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (auto* b = ComponentCast<Behaviour>(components_[i].get())) {
            if (now) {
                world.Wake(b);
            } else {
                world.Sleep(b);
            }
        }
        if (activeInHierarchy_ != now) return;  // a hook flipped it back; that call finished the job
    }
    // A copy, because hooks run in the children may reparent objects and change the live list
    // during the loop.
    const std::vector<Transform*> children = transform_->Children();
    for (Transform* child : children) child->GetGameObject()->UpdateActiveInHierarchy(now);
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_->Parent();
    if (parent && parent->GetGameObject()->scene_ != scene_) {
        // The whole subtree moves to the parent's scene.
        Scene* target = parent->GetGameObject()->scene_;
        // The list serves as its own queue: the loop appends children while it advances, by index
        // because push_back can reallocate. It is complete before the first object changes scene.
        std::vector<GameObject*> subtree{this};
        for (size_t i = 0; i < subtree.size(); ++i) {
            for (Transform* child : subtree[i]->transform_->Children())
                subtree.push_back(child->GetGameObject());
        }
        for (GameObject* object : subtree) target->Adopt(object->scene_->Release(object));
    }
    UpdateActiveInHierarchy(ParentActive());
}

namespace {

// Visits the loaded scenes first and the persistent scene last; a visitor returning false ends the
// whole walk, so a single-object search prefers a match in a loaded scene.
template <class Visit>
void ForEachLoaded(Visit&& visit) {
    SceneManager& scenes = World::Current().Scenes();
    for (const auto& scene : scenes.LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            if (!visit(object.get())) return;
        }
    }
    for (const auto& object : scenes.PersistentScene()->Objects()) {
        if (!visit(object.get())) return;
    }
}

}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLoaded([&](GameObject* o) {
        if (o->activeInHierarchy_ && o->tag_ == tag) found = o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachLoaded([&](GameObject* o) {
        if (o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o);
        return true;
    });
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLoaded([&](GameObject* o) {
        if (o->activeInHierarchy_ && o->Name() == name) found = o;
        return found == nullptr;
    });
    return found;
}

void Destroy(GameObject* object) {
    if (object) World::Current().QueueDestroy(object);
}

void Destroy(GameObject* object, float seconds) {
    if (object) World::Current().QueueDestroy(object, seconds);
}

void Destroy(Component* component) {
    // A dynamic_cast of null yields null, so a null component passes the assert and is then
    // ignored.
    assert(!dynamic_cast<Transform*>(component) && "a transform goes only with its object");
    if (component) World::Current().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    Transform* root = object->GetTransform()->Root();
    GameObject* rootObject = root->GetGameObject();
    Scene* persistent = World::Current().Scenes().PersistentScene();
    if (rootObject->GetScene() == persistent) return;
    if (rootObject->GetScene()->IsTemplateStore()) {
        Debug::LogWarning("DontDestroyOnLoad: a template stays a template; instantiate it first", object);
        return;
    }
    std::vector<GameObject*> subtree{rootObject};
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->GetTransform()->Children())
            subtree.push_back(child->GetGameObject());
    }
    for (GameObject* o : subtree) persistent->Adopt(o->GetScene()->Release(o));
}

}  // namespace engine
