// GameObject: a node of a scene, with a name, a tag, a layer, an active flag, a Transform
// (always its first component) and further components. Scenes own their objects; an object
// owns its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    return std::make_unique<T>(static_cast<const T&>(original));
}
}  // namespace detail

class GameObject final : public Object {
public:
    // Creates an active object in the scene being built, else the active scene; with a
    // parent, under it (and in its scene: under a template's object, it is part of the
    // template).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer 0..31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active; never for an object of a template.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Deactivating calls OnDisable and stops the routines of every behaviour below;
    // activating wakes and enables them.
    void SetActive(bool active);
    // Destroy() was called and the object goes at the end of the frame, or it is being
    // removed right now (with a destroyed parent, or with its scene).
    bool IsDestroying() const { return destroying_ || removing_; }

    // Adds a component. Its Awake and OnEnable run at once unless the object is inactive or
    // its scene is being built (then they run when it is activated or the build ends).
    // Instantiate copies it with T's copy constructor (see Component).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // The transform of a clone is made with its object, not copied.
        if constexpr (std::is_copy_constructible_v<T> && !std::is_same_v<T, Transform>)
            raw->cloner_ = &detail::CloneComponent<T>;
        raw->classIndex_ = detail::ClassIndexOf<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->ownHooks_ = DeclaredHooks<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->Children()) {
            if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->Parent()) {
            if (T* found = t->GetGameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The first active object with this tag in any loaded scene, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // The first active object with this name in any loaded scene, or nullptr.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    friend class World;
    friend class detail::Instantiation;
    explicit GameObject(std::string name);

    // A new object with its transform in `scene`, under `parent` (in that scene) if given.
    static GameObject* CreateIn(Scene* scene, std::string name, Transform* parent);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    // Whether the parent (or, for a root, the scene) lets this object be active.
    bool ParentActive() const;
    void UpdateActiveInHierarchy(bool parentActive);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool removing_ = false;  // in the batch being removed now
    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0;  // index in the scene's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Removes the object (with its children) at the end of this frame, or `seconds` later.
void Destroy(GameObject* object);
void Destroy(GameObject* object, float seconds);
// Removes one component at the end of this frame.
void Destroy(Component* component);
// Keeps the object, with the whole hierarchy it belongs to, alive when scenes are unloaded
// (not for a template's objects: instantiate the template first).
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
