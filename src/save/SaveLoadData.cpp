#include "save/SaveLoadData.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/prefs/JsonDepth.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

template <class T>
ordered_json Cell(const StoredValue<T>& cell) {
    ordered_json out = ordered_json::object();
    out["Value"] = cell.Value();
    return out;
}

std::optional<int> AsInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
    }
    return std::nullopt;
}

// Walks the parsed text member by member. A member of the wrong type (text where a number
// belongs, a number where an object belongs, a number beyond int) is skipped as if it were
// absent, and its path is noted so the caller can keep the original text.
class Reader {
public:
    Reader(std::vector<std::string>& ignored, std::vector<std::string>& clamped)
        : ignored_(ignored), clamped_(clamped) {}

    // The object under `name`, or nullptr when it is missing or not an object.
    const json* Object(const json& parent, const char* name, const std::string& path) {
        const json* member = Member(parent, name);
        if (member && !member->is_object()) {
            ignored_.push_back(path);
            return nullptr;
        }
        return member;
    }

    void Int(const json& parent, const char* name, const std::string& path, StoredValue<int>& cell) {
        const json* v = CellValue(parent, name, path);
        if (!v) return;
        if (std::optional<int> n = AsInt(*v)) {
            cell.SetValue(*n);
        } else {
            ignored_.push_back(path + ".Value");
        }
    }

    // An int kept to `low`..`high`: one outside is clamped and noted (a level below 0 would
    // load no level at all).
    void Bounded(const json& parent, const char* name, const std::string& path, int low, int high,
                 StoredValue<int>& cell) {
        const json* v = CellValue(parent, name, path);
        if (!v) return;
        const std::optional<int> n = AsInt(*v);
        if (!n) {
            ignored_.push_back(path + ".Value");
            return;
        }
        const int kept = std::clamp(*n, low, high);
        if (kept != *n) {
            clamped_.push_back(path + ".Value " + std::to_string(*n) + " (now " + std::to_string(kept) + ")");
        }
        cell.SetValue(kept);
    }

    void Bool(const json& parent, const char* name, const std::string& path, StoredValue<bool>& cell) {
        const json* v = CellValue(parent, name, path);
        if (!v) return;
        if (v->is_boolean()) {
            cell.SetValue(v->get<bool>());
        } else {
            ignored_.push_back(path + ".Value");
        }
    }

    // The list is filled in place, in the stored order; one element that is not an int
    // skips the whole list.
    void List(const json& parent, const char* name, const std::string& path,
              StoredValue<std::vector<int>>& cell) {
        const json* v = CellValue(parent, name, path);
        if (!v) return;
        if (!v->is_array()) {
            ignored_.push_back(path + ".Value");
            return;
        }
        std::vector<int> numbers;
        numbers.reserve(v->size());
        for (const json& element : *v) {
            std::optional<int> n = AsInt(element);
            if (!n) {
                ignored_.push_back(path + ".Value");
                return;
            }
            numbers.push_back(*n);
        }
        cell.Value() = std::move(numbers);
    }

private:
    static const json* Member(const json& parent, const char* name) {
        auto it = parent.find(name);
        return it == parent.end() ? nullptr : &*it;
    }
    const json* CellValue(const json& parent, const char* name, const std::string& path) {
        const json* cell = Object(parent, name, path);
        return cell ? Member(*cell, "Value") : nullptr;
    }

    std::vector<std::string>& ignored_;
    std::vector<std::string>& clamped_;
};

}  // namespace

std::string SaveLoadData::ToJson() const {
    ordered_json game = ordered_json::object();
    game["Level"] = Cell(Game.Level);
    game["Coins"] = Cell(Game.Coins);
    game["TutorialShown"] = Cell(Game.TutorialShown);

    ordered_json settings = ordered_json::object();
    settings["SoundEnabled"] = Cell(Settings.SoundEnabled);
    settings["VibrationEnabled"] = Cell(Settings.VibrationEnabled);

    ordered_json tutorial = ordered_json::object();
    tutorial["Passed"] = Cell(TutorialData.Passed);

    ordered_json record = ordered_json::object();
    record["Game"] = std::move(game);
    record["Settings"] = std::move(settings);
    record["TutorialData"] = std::move(tutorial);
    return record.dump();
}

SaveLoadReadResult SaveLoadData::FromJson(std::string_view text) {
    SaveLoadReadResult result;
    try {
        // Held and written back, a value nested that deep would recurse once per bracket.
        if (!engine::JsonNestsWithin(text)) {
            result.error = "nested more than " + std::to_string(engine::kMaxJsonDepth) + " deep";
            return result;
        }
        const json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) {
            result.error = "not JSON";
            return result;
        }
        if (!parsed.is_object()) {
            result.error = "not a JSON object";
            return result;
        }
        auto data = std::make_unique<SaveLoadData>();
        Reader read(result.ignored, result.clamped);
        constexpr int kMaxInt = std::numeric_limits<int>::max();
        if (const json* game = read.Object(parsed, "Game", "Game")) {
            read.Bounded(*game, "Level", "Game.Level", 0, kMaxInt, data->Game.Level);
            read.Bounded(*game, "Coins", "Game.Coins", 0, kMaxInt, data->Game.Coins);
            read.Bool(*game, "TutorialShown", "Game.TutorialShown", data->Game.TutorialShown);
        }
        if (const json* settings = read.Object(parsed, "Settings", "Settings")) {
            read.Bool(*settings, "SoundEnabled", "Settings.SoundEnabled", data->Settings.SoundEnabled);
            read.Bool(*settings, "VibrationEnabled", "Settings.VibrationEnabled",
                      data->Settings.VibrationEnabled);
        }
        if (const json* tutorial = read.Object(parsed, "TutorialData", "TutorialData")) {
            read.List(*tutorial, "Passed", "TutorialData.Passed", data->TutorialData.Passed);
        }
        result.data = std::move(data);
    } catch (const std::exception& e) {
        // Only running out of memory can get here; the caller starts from a new record.
        result.data.reset();
        result.ignored.clear();
        result.clamped.clear();
        result.error = e.what();
    }
    return result;
}
