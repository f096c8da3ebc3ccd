/*
 * Folds a world's state into one running 64-bit hash and returns it as hex text. The same hash
 * object is passed down through scenes, roots and children, so the order of the visits is part of
 * the result. Save text and ring count go in last.
 */
#include "app/StateHash.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameC.h"
#include "save/SaveLoadSystem.h"

namespace app {

namespace {

class Fnv1a {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // The XOR comes before the multiplication, as FNV-1a requires; the product wraps
            // modulo 2^64.
            hash_ ^= bytes[i];
            hash_ *= kPrime;
        }
    }
    // With its length, so "ab" + "c" and "a" + "bc" differ.
    void Text(std::string_view text) {
        Int(static_cast<uint64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    // Takes eight bytes in the machine's own order, so the result depends on its endianness.
    void Int(uint64_t value) { Bytes(&value, sizeof value); }
    // Bit for bit, but -0 and 0 are one value.
    void Float(float value) {
        // -0 compares equal to 0, so this assignment drops its sign bit.
        if (value == 0.0f) value = 0.0f;
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Int(bits);
    }
    uint64_t Value() const { return hash_; }

private:
    static constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

void AddObject(Fnv1a& hash, const engine::GameObject& object) {
    hash.Text(object.Name());
    hash.Int(object.ActiveSelf() ? 1 : 0);
    const engine::Transform& transform = *object.GetTransform();
    const engine::Vec3 position = transform.LocalPosition();
    const engine::Quat rotation = transform.LocalRotation();
    const engine::Vec3 scale = transform.LocalScale();
    for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                              rotation.w, scale.x, scale.y, scale.z})
        hash.Float(value);
    // Without the count, a child of an object and a sibling following it would feed the same
    // bytes.
    hash.Int(transform.Children().size());
    for (const engine::Transform* child : transform.Children()) AddObject(hash, *child->GetGameObject());
}

void AddScene(Fnv1a& hash, const engine::Scene& scene) {
    hash.Text(scene.Name());
    const auto roots = scene.RootObjects();
    hash.Int(roots.size());
    for (const engine::GameObject* root : roots) AddObject(hash, *root);
}

}  // namespace

std::string StateHash(engine::World& world) {
    Fnv1a hash;
    for (const auto& scene : world.Scenes().LoadedScenes()) AddScene(hash, *scene);
    AddScene(hash, *world.Scenes().PersistentScene());
    const SaveLoadSystem* save = SaveLoadSystem::Instance();
    hash.Text(save && save->Data() ? save->Data()->ToJson() : std::string());
    const GameC* game = GameC::Instance();
    // With no instance -1 goes in, which keeps that case apart from zero rings.
    hash.Int(static_cast<uint64_t>(game ? game->RingCount() : -1));
    // Sixteen digits and the terminator; the format pads with zeros, so the length is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return text;
}

}  // namespace app
