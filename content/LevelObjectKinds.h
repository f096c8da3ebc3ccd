// The kinds of object a level file can place along its track ("kind": "..."). Each kind reads
// and checks its own members and builds its object where the file put it. A kind the game
// does not know is an error in the file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelFile.h"

namespace engine {
class GameObject;
}

namespace content {

struct LevelObjectKind {
    // The value of "kind" in the file.
    std::string name;
    // Reads the kind's own members (the placement members are read already) and returns them
    // with the kind's defaults filled in; problems go through `members` with their paths. The
    // members it does not read are refused afterwards as unknown.
    std::function<nlohmann::json(LevelMembers& members)> read;
    // Gives `placed` the kind's components and children. `placed` stands on the ground where
    // the file put it, facing along its piece; `object.values` is what `read` returned.
    // Runs while the level's scene is being built.
    std::function<void(const LevelObject& object, engine::GameObject& placed)> build;
    // A group kind lays out other objects round its spot: the file lists them in its
    // `members`, which the level reader reads (each by its own kind) and the builder builds as
    // children of `placed`, after `build`.
    bool group = false;
};

class LevelObjectKinds {
public:
    // The kinds the game ships with.
    static const LevelObjectKinds& Builtin();

    // Adds a kind; names are unique (a second kind of the same name is a programming error).
    void Add(LevelObjectKind kind);
    // nullptr for a name no kind has.
    const LevelObjectKind* Find(std::string_view name) const;
    // Every kind's name, sorted.
    std::vector<std::string> Names() const;

private:
    std::vector<LevelObjectKind> kinds_;
};

}  // namespace content
