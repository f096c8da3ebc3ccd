// Event<Args...>: a multicast list of handlers.
//
// - Handlers run in the order they were added; raising an empty event does nothing.
// - A handler is added as an object + member function, a plain function, or a callable with a
//   token; it is removed by the same identity. Removing an absent handler does nothing.
//   The same handler may be added twice; Remove takes away the most recent one.
// - Raising is re-entrant and safe while handlers add or remove: a handler added during a
//   raise first runs at the next raise; a handler removed during a raise is not called for
//   the rest of that raise (so a destroyed listener is never called back).
// - A copy starts empty: handlers belong to the event they were added to, so a cloned
//   component never calls back whoever listened to its original.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Event() = default;
    // An empty event (see above); assigning one event to another is not allowed.
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;

    // `object` may be of a class derived from the method's class.
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void Add(T* object, void (U::*method)(Args...)) {
        U* target = object;
        Push({KeyOf(target, method), [target, method](Args... args) { (target->*method)(args...); }});
    }
    void Add(void (*function)(Args...)) { Push({KeyOf(nullptr, function), function}); }
    // Adds any callable; keep the token to remove it.
    Token Add(Handler handler) {
        Key key{};
        key.token = ++lastToken_;
        Push({key, std::move(handler)});
        return key.token;
    }

    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void Remove(T* object, void (U::*method)(Args...)) { Erase(KeyOf(static_cast<U*>(object), method)); }
    void Remove(void (*function)(Args...)) { Erase(KeyOf(nullptr, function)); }
    void Remove(Token token) {
        Key key{};
        key.token = token;
        Erase(key);
    }

    template <class T, class U>
    requires std::is_base_of_v<U, T>
    bool Contains(T* object, void (U::*method)(Args...)) const {
        return Find(KeyOf(static_cast<U*>(object), method)) != nullptr;
    }
    bool Contains(void (*function)(Args...)) const { return Find(KeyOf(nullptr, function)) != nullptr; }

    // Number of live handlers.
    size_t Count() const {
        auto live = [](const Entry& e) { return e.live; };
        return std::count_if(entries_.begin(), entries_.end(), live) +
               std::count_if(added_.begin(), added_.end(), live);
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].live) entries_[i].handler(args...);
        }
        if (--depth_ == 0) Settle();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 16> function{};
        Token token = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Handler handler;
        bool live = true;
    };

    template <class F>
    static Key KeyOf(const void* object, F function) {
        static_assert(sizeof(F) <= sizeof(Key{}.function), "handler identity does not fit its key");
        Key key{};
        key.object = object;
        std::memcpy(key.function.data(), &function, sizeof(F));
        return key;
    }

    void Push(Entry entry) {
        // Appending during a raise could move the handler that is running; park it instead.
        (depth_ > 0 ? added_ : entries_).push_back(std::move(entry));
    }

    Entry* FindIn(std::vector<Entry>& list, const Key& key) const {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->live && it->key == key) return &*it;
        }
        return nullptr;
    }
    const Entry* Find(const Key& key) const {
        auto& self = const_cast<Event&>(*this);
        if (Entry* e = FindIn(self.added_, key)) return e;
        return FindIn(self.entries_, key);
    }

    void Erase(const Key& key) {
        Entry* e = FindIn(added_, key);
        if (!e) e = FindIn(entries_, key);
        if (!e) return;
        e->live = false;
        if (depth_ == 0) Settle();
    }

    void Settle() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        for (Entry& e : added_) {
            if (e.live) entries_.push_back(std::move(e));
        }
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int depth_ = 0;
    Token lastToken_ = 0;
};

}  // namespace engine
