// Level documents, their loading, and an object kind for the level tests.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/LevelFile.h"
#include "content/LevelObjectKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace leveltest {

// A small level that passes every check. Its layout, in world units:
//   0 straight  x -2..2,  z 0..10, heading +z
//   1 corner    x -2..2,  z 10..14, right: leaves heading +x from (2, 0, 12)
//   2 straight  x 2..8,   z 10..14
//   3 bridge    x 8..14,  ground 1.2 wide, 0.5 to the right of the centre line z = 12
//   4 corner    x 14..18, z 10..14, left: leaves heading +z from (16, 0, 14)
//   5 straight  x 14..18, z 14..20
//   finish      x 12..20, z 20..32, centre point 3 in
inline nlohmann::json BaseLevel() {
    return nlohmann::json::parse(R"({
        "version": 1,
        "name": "Test",
        "track": [
            {"type": "straight", "length": 10, "width": 4},
            {"type": "corner", "turn": "right"},
            {"type": "straight", "length": 6, "width": 4},
            {"type": "bridge", "length": 6, "width": 1.2, "offset": 0.5},
            {"type": "corner", "turn": "left"},
            {"type": "straight", "length": 6, "width": 4}
        ],
        "fall": {"depth": 3},
        "finish": {"length": 12, "width": 8},
        "objects": []
    })");
}

// BaseLevel with these objects, read as a level file is.
inline content::LevelLoad LoadWithObjects(const nlohmann::json& objects) {
    nlohmann::json doc = BaseLevel();
    doc["objects"] = objects;
    return content::LoadLevelText(doc.dump(), "test.json");
}

// A load's errors, one per line, for a failing assertion's message.
inline std::string Describe(const content::LevelLoad& load) {
    std::string text;
    for (const auto& e : load.errors) text += "\n  " + e.Message();
    return text;
}

// Walks its object along +z at the character's speed.
struct Walker : engine::Behaviour {
    void Update() override { GetTransform()->Translate({0, 0, 2 * engine::Time::DeltaTime()}, false); }
};

// Passes when one of the load's errors is at `path` with a reason that contains `reason`;
// else fails with every error the load has.
inline ::testing::AssertionResult HasError(const content::LevelLoad& load, const std::string& path,
                                           const std::string& reason) {
    for (const auto& e : load.errors) {
        if (e.path == path && e.reason.find(reason) != std::string::npos)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << path << ": ..." << reason << "..., got" << Describe(load);
}

// A kind for tests: "marker", with a required "size" above 0 and an optional "label"
// (default "none"). Building it scales the placed object by size and names a child after
// the label.
inline content::LevelObjectKinds MarkerKinds() {
    content::LevelObjectKinds kinds;
    kinds.Add({"marker",
               [](content::LevelMembers& m) {
                   nlohmann::json values;
                   values["size"] = m.Number("size", content::NumberRule::Above(0)).value_or(1);
                   const nlohmann::json* label = m.Optional("label");
                   values["label"] = label && label->is_string() ? label->get<std::string>() : "none";
                   return values;
               },
               [](const content::LevelObject& object, engine::GameObject& placed) {
                   const float size = object.values["size"].get<float>();
                   placed.GetTransform()->SetLocalScale(engine::Vec3(size));
                   engine::GameObject::Create(object.values["label"].get<std::string>(),
                                              placed.GetTransform());
               }});
    return kinds;
}

}  // namespace leveltest
