#include "app/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {

constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;

bool ReadNumber(const nlohmann::json& e, const char* key, double& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

}  // namespace

std::optional<ScriptedInput> ScriptedInput::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the input file " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, error);
}

std::optional<ScriptedInput> ScriptedInput::Parse(const std::string& text, const std::string& source,
                                                  std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_array()) {
        error = source + ": not a JSON array of input events";
        return std::nullopt;
    }
    ScriptedInput input;
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& e = doc[i];
        auto fail = [&](const std::string& reason) {
            error = source + ": event " + std::to_string(i) + ": " + reason;
            return std::nullopt;
        };
        if (!e.is_object()) return fail("not an object");
        ScriptedEvent event;
        if (!ReadNumber(e, "t", event.t) || event.t < 0) return fail("\"t\" must be a number of seconds, at least 0");
        const auto type = e.find("type");
        const std::string name = type != e.end() && type->is_string() ? type->get<std::string>() : "";
        if (name == "click") {
            event.type = ScriptedEvent::Type::Click;
            const auto target = e.find("target");
            if (target == e.end() || !target->is_string() || target->get<std::string>().empty())
                return fail("a click needs \"target\", the name of a button's object");
            event.target = target->get<std::string>();
        } else if (name == "down" || name == "move" || name == "up") {
            event.type = name == "down" ? ScriptedEvent::Type::Down
                         : name == "move" ? ScriptedEvent::Type::Move
                                          : ScriptedEvent::Type::Up;
            double x = 0, y = 0;
            if (!ReadNumber(e, "x", x) || !ReadNumber(e, "y", y)) return fail("\"x\" and \"y\" must be numbers (pixels)");
            event.x = static_cast<float>(x);
            event.y = static_cast<float>(y);
        } else {
            return fail("\"type\" must be \"down\", \"move\", \"up\" or \"click\"");
        }
        input.events_.push_back(std::move(event));
    }
    // Events run in time order; equal times keep the file's order.
    std::stable_sort(input.events_.begin(), input.events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.t < b.t; });
    return input;
}

void ScriptedInput::Feed(double gameTime) {
    while (next_ < events_.size() && events_[next_].t <= gameTime + 1e-9) {
        const ScriptedEvent& e = events_[next_++];
        if (e.type == ScriptedEvent::Type::Click) {
            if (!engine::ui::EventSystem::ClickByName(e.target)) {
                engine::Debug::LogWarning("scripted click: no interactable button named \"" + e.target + "\"");
            }
            continue;
        }
        if (e.type == ScriptedEvent::Type::Down) pressed_ = true;
        if (e.type == ScriptedEvent::Type::Up) pressed_ = false;
        // Reference pixels, origin top-left, to screen pixels, origin bottom-left.
        const float x = e.x * static_cast<float>(engine::Screen::Width()) / kReferenceWidth;
        const float y = (kReferenceHeight - e.y) * static_cast<float>(engine::Screen::Height()) / kReferenceHeight;
        engine::Input::SetPointer(x, y, pressed_);
    }
}

}  // namespace app
