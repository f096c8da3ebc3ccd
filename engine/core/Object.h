// Base of everything that lives in a scene (objects and their components), and the
// generational registry that lets a Ref<T> tell, cheaply, whether its target still exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Index into the registry plus the generation of that slot; generation 0 is never alive.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True while the object exists (from construction until it is removed).
    static bool IsAlive(ObjectId id);

protected:
    // For clones (see Instantiate): the copy has its own id and the same name.
    Object(const Object& other);

private:
    ObjectId id_;
    std::string name_;
};

namespace detail {

class ObjectRegistry {
public:
    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    bool IsAlive(ObjectId id) const {
        return id.generation != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation;
    }
    static ObjectRegistry& Get();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// The one registry, made before anything runs (no guard to check on each use): at compile
// time where the standard library's vector allows it, else before main.
#if defined(__cpp_lib_constexpr_vector)
#define RINGRUN_REGISTRY_CONSTINIT constinit
#else
#define RINGRUN_REGISTRY_CONSTINIT
#endif
extern RINGRUN_REGISTRY_CONSTINIT ObjectRegistry gRegistry;
inline ObjectRegistry& ObjectRegistry::Get() {
    return gRegistry;
}

}  // namespace detail

inline bool Object::IsAlive(ObjectId id) {
    return detail::ObjectRegistry::Get().IsAlive(id);
}

}  // namespace engine
