/*
 * Copies an object with its children and components into a scene, or creates the root of a new
 * template in the template store. Instantiation::Run first lists the hierarchy, then clones it
 * node by node while a CloneMap pairs originals with clones and a RefRecorder notes the refs
 * inside copied components. Once every node is done the map is sealed, the noted refs are
 * redirected, and only then does the build scope close and let creation hooks run. The working
 * buffers are static and shared between calls, so that order also decides when a nested
 * Instantiate is allowed.
 */
#include "engine/core/Template.h"

#include <cassert>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

// Does the work of Instantiate with access to the objects' insides.
class Instantiation {
public:
    static GameObject* CreateRoot(std::string name) {
        return GameObject::CreateIn(World::Current().Scenes().TemplateStore(), std::move(name), nullptr);
    }

    static GameObject* Run(GameObject* original, const Placement& placement, const Component* wanted,
                           Component** wantedClone);

private:
    struct Node {
        GameObject* original;
        size_t parent;  // index of the parent's node; the root's is its own
        GameObject* clone = nullptr;
    };
    // Reused from one instantiation to the next: an instantiation allocates only for what it
    // makes. The creation hooks, which may instantiate again, run after the last use.
    struct Scratch {
        std::vector<Node> nodes;
        CloneMap map;
        RefRecorder refs;
        // True from the gathering of nodes until just before the hooks run. A nested call in that
        // time would clear lists still in use.
        bool busy = false;
    };
    static Scratch& Buffers() {
        static Scratch scratch;
        return scratch;
    }

    // Lists an object before its children, so a parent's index is never greater than its child's.
    // A root with children A and C, where A has a child B, gives the order root, A, B, C with
    // parent indices 0, 0, 1, 0.
    static void Gather(std::vector<Node>& nodes, GameObject* object, size_t parent) {
        const size_t self = nodes.size();
        nodes.push_back({object, parent});
        for (Transform* child : object->GetTransform()->Children())
            Gather(nodes, child->GetGameObject(), self);
    }
    static GameObject* CloneObject(const GameObject* original, Scene* scene, Transform* parent);
    static std::unique_ptr<Component> CopyComponent(const Component& original, RefRecorder& refs);
};

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled name is allocated with malloc and must be freed here; when demangling fails
    // the pointer is null, which free accepts, and the raw name is used.
    std::free(demangled);
    return name;
}
}  // namespace

GameObject* Instantiation::CloneObject(const GameObject* original, Scene* scene, Transform* parent) {
    GameObject* clone = GameObject::CreateIn(scene, original->Name(), nullptr);
    clone->tag_ = original->tag_;
    clone->layer_ = original->layer_;
    clone->activeSelf_ = original->activeSelf_;
    Transform* from = original->GetTransform();
    Transform* to = clone->GetTransform();
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    if (parent) to->SetParent(parent, false);  // keeps the local values
    // Computed afresh, not copied: the original may sit in the template store, where nothing is
    // active, while the clone goes into a live scene. It has to follow SetParent, because the
    // result depends on the new parent.
    clone->activeInHierarchy_ = clone->activeSelf_ && clone->ParentActive();
    return clone;
}

std::unique_ptr<Component> Instantiation::CopyComponent(const Component& original, RefRecorder& refs) {
    // Every Ref made while the copy runs is recorded, to be redirected once the whole clone
    // exists. The recorder is closed again whatever the copy does.
    struct Recording {
        explicit Recording(RefRecorder* r) { gRefRecorder = r; }
        ~Recording() { gRefRecorder = nullptr; }
    } recording(&refs);
    return original.cloner_(original);
}

GameObject* Instantiation::Run(GameObject* original, const Placement& placement, const Component* wanted,
                               Component** wantedClone) {
    assert(original && "Instantiate needs an object to copy");
    if (wantedClone) *wantedClone = nullptr;
    Scratch& s = Buffers();
    assert(!s.busy && "Instantiate was called while a clone was being copied (from a copy constructor)");
    World& world = World::Current();
    // A given parent decides the scene, so the clone lands beside it; the world's creation scene
    // is used only without one.
    Scene* scene = placement.parent ? placement.parent->GetGameObject()->scene_ : world.CreationScene();
    assert(scene && "no scene to instantiate into: load or create one first");

    s.busy = true;
    s.nodes.clear();
    s.map.Clear();
    // The whole hierarchy is listed before the first clone is made, so a clone placed under the
    // original itself is not picked up and copied again.
    Gather(s.nodes, original, 0);

    // Creation hooks wait for the end of this build scope, when the whole clone exists.
    world.BeginBuild(scene);
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        Node& node = s.nodes[i];
        // The parent's clone already exists, since Gather put the parent earlier in the list. Only
        // the root uses the requested parent, which may be null.
        Transform* parent = i == 0 ? placement.parent : s.nodes[node.parent].clone->GetTransform();
        GameObject* clone = CloneObject(node.original, scene, parent);
        node.clone = clone;
        s.map.Add(node.original, clone);
        // The transform needs its own entry because it has its own id, and a Ref may point at it
        // instead of the object.
        s.map.Add(node.original->GetTransform(), clone->GetTransform());
        // Done after parenting, so the position and rotation are set as world values under the new
        // parent. The root keeps its local scale, and descendants keep their local values and
        // follow it.
        if (i == 0 && placement.world) {
            clone->GetTransform()->SetPosition(placement.position);
            clone->GetTransform()->SetRotation(placement.rotation);
        }
        const auto& components = node.original->components_;
        for (size_t k = 1; k < components.size(); ++k) {  // [0] is the transform, made above
            const Component& component = *components[k];
            if (!component.cloner_) {
                Debug::LogError("Instantiate: the component " + TypeName(typeid(component)) +
                                    " cannot be copied (its type has no copy constructor); the clone of \"" +
                                    node.original->Name() + "\" goes without it",
                                node.original);
                continue;
            }
            std::unique_ptr<Component> copy = CopyComponent(component, s.refs);
            // Recorded before Attach, which takes the pointer away from `copy`.
            s.map.Add(&component, copy.get());
            clone->Attach(std::move(copy));
        }
    }
    // Find does a binary search, so the map must be sorted before refs are redirected. Both steps
    // come before EndBuild, so that hooks such as Awake already see refs pointing into the clone.
    s.map.Seal();
    s.refs.Apply(s.map);
    GameObject* root = s.nodes.front().clone;
    // If the wanted component could not be copied it has no entry in the map, and the caller's
    // pointer stays null as set at the start.
    if (wanted && wantedClone) {
        if (const CloneMap::Match* match = s.map.Find(wanted->Id()))
            *wantedClone = static_cast<Component*>(match->clone);
    }
    // The buffers are released and the root is held in a local before EndBuild, because a hook may
    // call Instantiate again and overwrite the nodes.
    s.busy = false;
    world.EndBuild();
    return root;
}

}  // namespace detail

GameObject* CreateTemplate(std::string name) {
    return detail::Instantiation::CreateRoot(std::move(name));
}

bool IsTemplate(const GameObject* object) {
    return object && object->GetScene() && object->GetScene()->IsTemplateStore();
}

GameObject* Instantiate(GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    return detail::InstantiateHierarchy(original, {parent, true, position, rotation});
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return detail::InstantiateHierarchy(original, {parent});
}

GameObject* detail::InstantiateHierarchy(GameObject* original, const Placement& placement,
                                         const Component* component, Component** clone) {
    return Instantiation::Run(original, placement, component, clone);
}

}  // namespace engine
