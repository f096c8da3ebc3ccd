// ContactRecorder: a behaviour that writes the contact calls it receives into a shared trace
// ("Pickup.TriggerEnter(Player)", "Ball.CollisionExit(Floor)"; stays are counted, not
// traced) and checks the protocol as it records, per other collider: an enter before any
// stay or exit, no second enter before the exit, stay and exit of the same kind as the
// enter, and no contact call while disabled or after OnDestroy (disabling forgets the open
// contacts: a behaviour switched off hears no exits).
//
// Keyed by the other collider: a test scene gives each recorder's object one collider per
// other collider it touches.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using Trace = std::vector<std::string>;

class ContactRecorder : public engine::Behaviour {
public:
    ContactRecorder(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}

    // Run right after an enter of that kind was recorded (for callbacks that act).
    std::function<void(engine::Collider* other)> onTriggerEnter;
    std::function<void(const engine::Collision& collision)> onCollisionEnter;

    int Enters() const { return enters_; }
    int Stays() const { return stays_; }
    int Exits() const { return exits_; }
    // Pairs entered and not yet left.
    size_t Touching() const { return open_.size(); }
    const engine::Collision& LastCollision() const { return last_; }

    void OnEnable() override { enabled_ = true; }
    // A switched-off behaviour hears no more of the contacts it was in.
    void OnDisable() override {
        enabled_ = false;
        open_.clear();
    }
    void OnDestroy() override { destroyed_ = true; }

    void OnTriggerEnter(engine::Collider* other) override {
        Enter(other, "Trigger");
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(engine::Collider* other) override { Stay(other, "Trigger"); }
    void OnTriggerExit(engine::Collider* other) override { Exit(other, "Trigger"); }
    void OnCollisionEnter(const engine::Collision& c) override {
        last_ = c;
        Enter(c.collider, "Collision");
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const engine::Collision& c) override {
        last_ = c;
        Stay(c.collider, "Collision");
    }
    void OnCollisionExit(const engine::Collision& c) override { Exit(c.collider, "Collision"); }

private:
    using Key = std::pair<uint32_t, uint32_t>;
    static Key KeyOf(const engine::Collider* c) { return {c->Id().index, c->Id().generation}; }
    static std::string NameOf(const engine::Collider* c) { return c ? c->GetGameObject()->Name() : "null"; }

    void Check(const engine::Collider* other, std::string_view call) {
        if (!enabled_ || destroyed_)
            ADD_FAILURE() << label_ << ": " << call << " while disabled or destroyed";
        if (!other) ADD_FAILURE() << label_ << ": " << call << " without the other collider";
    }
    void Enter(engine::Collider* other, const std::string& kind) {
        Check(other, kind + "Enter");
        if (!other) return;
        ++enters_;
        if (!open_.emplace(KeyOf(other), kind).second)
            ADD_FAILURE() << label_ << ": a second " << kind << "Enter from " << NameOf(other);
        trace_.push_back(label_ + "." + kind + "Enter(" + NameOf(other) + ")");
    }
    void Stay(engine::Collider* other, const std::string& kind) {
        Check(other, kind + "Stay");
        if (!other) return;
        ++stays_;
        auto it = open_.find(KeyOf(other));
        if (it == open_.end() || it->second != kind)
            ADD_FAILURE() << label_ << ": " << kind << "Stay without its enter from " << NameOf(other);
    }
    void Exit(engine::Collider* other, const std::string& kind) {
        Check(other, kind + "Exit");
        if (!other) return;
        ++exits_;
        auto it = open_.find(KeyOf(other));
        if (it == open_.end() || it->second != kind) {
            ADD_FAILURE() << label_ << ": " << kind << "Exit without its enter from " << NameOf(other);
        } else {
            open_.erase(it);
        }
        trace_.push_back(label_ + "." + kind + "Exit(" + NameOf(other) + ")");
    }

    Trace& trace_;
    std::string label_;
    std::map<Key, std::string> open_;
    engine::Collision last_;
    int enters_ = 0, stays_ = 0, exits_ = 0;
    bool enabled_ = false, destroyed_ = false;
};
