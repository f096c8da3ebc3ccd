// Finding components by class: GetComponent answers as dynamic_cast would, for a class, its
// bases, and interfaces a component implements beside its base, in copies too.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

using engine::GameObject;

struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Hoverable {
    virtual ~Hoverable() = default;
};
struct Base : engine::Behaviour {};
struct Derived : Base {};
// An interface after the base: its part lies at an offset from the component's.
struct Button : engine::Behaviour, Clickable {};
struct Other : engine::Behaviour {};

template <class T>
T* Expected(const GameObject* object) {
    for (const auto& c : object->Components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

TEST(GetComponent, FindsWhatDynamicCastFindsForClassesBasesAndInterfaces) {
    TestWorld w;
    GameObject* a = w.Create("A");
    a->AddComponent<Derived>();
    a->AddComponent<Button>();
    GameObject* b = w.Create("B");
    b->AddComponent<Other>();
    b->AddComponent<Base>();
    GameObject* copy = engine::Instantiate(a);
    // Asked more than once: the first answer for a class is learnt, the next ones reuse it.
    for (int round = 0; round < 2; ++round) {
        for (GameObject* o : {a, b, copy}) {
            SCOPED_TRACE(o->Name() + " round " + std::to_string(round));
            EXPECT_EQ(o->GetComponent<Base>(), Expected<Base>(o));
            EXPECT_EQ(o->GetComponent<Derived>(), Expected<Derived>(o));
            EXPECT_EQ(o->GetComponent<Button>(), Expected<Button>(o));
            EXPECT_EQ(o->GetComponent<Clickable>(), Expected<Clickable>(o));
            EXPECT_EQ(o->GetComponent<Hoverable>(), nullptr);
            EXPECT_EQ(o->GetComponent<Other>(), Expected<Other>(o));
            EXPECT_EQ(o->GetComponent<engine::Behaviour>(), Expected<engine::Behaviour>(o));
            EXPECT_EQ(o->GetComponents<engine::Behaviour>().size(), 2u);
        }
    }
    Clickable* clickable = copy->GetComponent<Clickable>();
    ASSERT_NE(clickable, nullptr);
    clickable->clicks = 3;  // the pointer is the interface's own part
    EXPECT_EQ(dynamic_cast<Clickable*>(copy->GetComponent<Button>())->clicks, 3);
}

}  // namespace
