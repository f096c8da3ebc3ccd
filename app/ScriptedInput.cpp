/*
 * Turns a JSON script of pointer and click events into a time-ordered list and plays it into the
 * engine. The parser calls the reader's handlers as it goes: members gather in one pending record,
 * which is checked and appended to the list when its object closes. A handler that returns false
 * stops the parse, and the first message stored is the one reported. Feeding then walks the sorted
 * list with a cursor that only moves forward, so each event is played once.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {

constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;

// The parser's message without its prefix: "line 3, column 5: syntax error ...".
std::string WithoutPrefix(std::string what) {
    if (const size_t close = what.find("] ");
        what.starts_with("[json.exception.") && close != std::string::npos)
        what = what.substr(close + 2);
    if (what.starts_with("parse error at ")) what = what.substr(15);
    return what;
}

// Reads the events straight from the parser's stream, one at a time, so that a long script
// costs its events and no more (no document is built). The first problem stops the reading.
class EventReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Only a reference is kept, so the list must outlive the reader.
    explicit EventReader(std::vector<ScriptedEvent>& events) : events_(events) {}

    const std::string& Error() const { return error_; }

    bool null() override { return Scalar(Value{}); }
    bool boolean(bool b) override { return Scalar(Value{Value::Kind::Other, 0, b ? "true" : "false"}); }
    bool number_integer(number_integer_t n) override {
        return Scalar(Value{Value::Kind::Number, static_cast<double>(n), std::to_string(n)});
    }
    // The double may round an integer above 2^53; the text keeps the exact digits for messages.
    bool number_unsigned(number_unsigned_t n) override {
        return Scalar(Value{Value::Kind::Number, static_cast<double>(n), std::to_string(n)});
    }
    bool number_float(number_float_t n, const string_t& text) override {
        return Scalar(Value{Value::Kind::Number, n, text});
    }
    bool string(string_t& text) override { return Scalar(Value{Value::Kind::String, 0, std::move(text)}); }
    bool binary(binary_t&) override { return Scalar(Value{}); }

    // depth_ is 0 outside the array, 1 between events and 2 inside an event. It goes no deeper,
    // because an object or array as a member's value is refused here and in start_array().
    bool start_object(std::size_t) override {
        if (depth_ == 1) {
            ++depth_;
            event_ = Pending{};
            return true;
        }
        return depth_ == 0 ? Fail("not a JSON array of input events: it is an object")
                           : FailMember("must be " + Expected(key_) + ", not an object");
    }
    bool key(string_t& name) override {
        key_ = std::move(name);
        const auto known = std::find(std::begin(kMembers), std::end(kMembers), key_);
        if (known == std::end(kMembers)) {
            return FailEvent("unknown member " + QuoteText(key_) +
                             "; an event takes t, type, x, y and target");
        }
        // One bit per position in kMembers: "x" is at index 2, so its bit is 4. A set bit means
        // the member was already given in this event.
        const size_t bit = size_t{1} << (known - std::begin(kMembers));
        if (event_.seen & bit) return FailEvent("\"" + key_ + "\" is given twice");
        event_.seen |= bit;
        return true;
    }
    bool end_object() override {
        --depth_;
        return Finish();
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) {
            ++depth_;
            return true;
        }
        return depth_ == 1 ? FailEvent("not an object")
                           : FailMember("must be " + Expected(key_) + ", not an array");
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // "line 3, column 5: not JSON: syntax error while parsing ..."
        std::string what = WithoutPrefix(e.what());
        // The position is split off at the first ": " so that "not JSON: " can go between it and
        // the reason.
        std::string where;
        if (what.starts_with("line ")) {
            if (const size_t colon = what.find(": "); colon != std::string::npos) {
                where = what.substr(0, colon) + ": ";
                what = what.substr(colon + 2);
            }
        }
        if (error_.empty()) error_ = where + "not JSON: " + what;
        return false;
    }

private:
    // The text is a string's content, or for other values their spelling, so a message can say
    // "not true" or "not null".
    struct Value {
        enum class Kind { Other, Number, String };
        Kind kind = Kind::Other;
        double number = 0;
        std::string text = "null";
    };
    // What one event has given so far. The optionals tell a missing number from a 0.
    struct Pending {
        unsigned seen = 0;
        std::optional<double> t, x, y;
        std::string type, target;
        bool typeIsText = false, targetIsText = false;
    };
    static constexpr const char* kMembers[] = {"t", "type", "x", "y", "target"};

    // A text quoted for a one-line message: escaped, and cut after 40 characters.
    static std::string QuoteText(const std::string& text) {
        const std::string shown = text.size() > 40 ? text.substr(0, 40) : text;
        // The cut counts bytes and may split a UTF-8 character; the replace handler substitutes
        // the broken piece where the default would throw.
        return nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               (shown.size() < text.size() ? "..." : "");
    }
    static std::string Expected(const std::string& member) {
        if (member == "type") return "\"down\", \"move\", \"up\" or \"click\"";
        if (member == "target") return "the name of a button's object";
        return "a number";
    }

    // Handles every value that is not an object or array. Inside an event key() has already
    // refused unknown names, so whatever is not t, x or y must be type or target.
    bool Scalar(Value v) {
        if (depth_ == 0) return Fail("not a JSON array of input events");
        if (depth_ == 1) return FailEvent("not an object");
        if (key_ == "t" || key_ == "x" || key_ == "y") {
            if (v.kind != Value::Kind::Number || !std::isfinite(v.number)) {
                return FailMember("must be a number, not " +
                                  (v.kind == Value::Kind::String ? QuoteText(v.text) : v.text));
            }
            (key_ == "t" ? event_.t : key_ == "x" ? event_.x : event_.y) = v.number;
        } else {
            std::string& out = key_ == "type" ? event_.type : event_.target;
            (key_ == "type" ? event_.typeIsText : event_.targetIsText) = v.kind == Value::Kind::String;
            // A value of the wrong kind is not refused yet: for "type": 5 the text "5" is stored
            // with typeIsText false, and Finish() rejects the event.
            out = std::move(v.text);
        }
        return true;
    }

    // The event just closed, checked as a whole.
    bool Finish() {
        ScriptedEvent event;
        // Members may come in any order, so what depends on the type can be checked only here,
        // after the object has closed.
        if (!event_.t || *event_.t < 0) return FailEvent("\"t\" must be a number of seconds, at least 0");
        event.t = *event_.t;
        // A type that was missing or not a string becomes an empty name and falls through to the
        // last branch. The reference keeps the temporary string alive.
        const std::string& name = event_.typeIsText ? event_.type : std::string();
        if (name == "click") {
            event.type = ScriptedEvent::Type::Click;
            if (!event_.targetIsText || event_.target.empty())
                return FailEvent("a click needs \"target\", the name of a button's object");
            event.target = std::move(event_.target);
        } else if (name == "down" || name == "move" || name == "up") {
            event.type = name == "down"   ? ScriptedEvent::Type::Down
                         : name == "move" ? ScriptedEvent::Type::Move
                                          : ScriptedEvent::Type::Up;
            if (!event_.x || !event_.y) return FailEvent("\"x\" and \"y\" must be numbers (pixels)");
            // Bit 4 is the index of "target" in kMembers, so the two must change together. Testing
            // the bit and not the text also catches a target given as null or "".
            if (event_.seen & (size_t{1} << 4)) return FailEvent("\"target\" belongs to a click only");
            event.x = static_cast<float>(*event_.x);
            event.y = static_cast<float>(*event_.y);
        } else {
            return FailEvent("\"type\" must be \"down\", \"move\", \"up\" or \"click\"");
        }
        events_.push_back(std::move(event));
        return true;
    }

    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    bool FailEvent(const std::string& reason) {
        // The list holds the finished events, so its size is the zero-based index of the one being
        // read, in the file's order, since sorting comes later.
        return Fail("event " + std::to_string(events_.size()) + ": " + reason);
    }
    bool FailMember(const std::string& reason) { return FailEvent("\"" + key_ + "\" " + reason); }

    std::vector<ScriptedEvent>& events_;
    int depth_ = 0;
    std::string key_;
    Pending event_;
    std::string error_;
};

}  // namespace

std::optional<ScriptedInput> ScriptedInput::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the input file " + file;
        return std::nullopt;
    }
    // The whole file is held in memory, because Parse() counts braces over the text before it
    // parses it.
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, error);
}

std::optional<ScriptedInput> ScriptedInput::Parse(const std::string& text, const std::string& source,
                                                  std::string& error) {
    ScriptedInput input;
    // Every event opens an object and takes more than 24 characters: room for them all at
    // once, so that the list never holds two copies of itself while it grows.
    constexpr size_t kShortestEvent = 24;
    // Braces inside strings count too, so the text's length caps the estimate: 2400 characters
    // reserve at most 2400 / 24 + 1 = 101 events.
    input.events_.reserve(std::min(static_cast<size_t>(std::count(text.begin(), text.end(), '{')),
                                   text.size() / kShortestEvent + 1));
    EventReader reader(input.events_);
    const bool read = nlohmann::json::sax_parse(text, &reader);
    if (!read || !reader.Error().empty()) {
        error =
            source + ": " + (reader.Error().empty() ? "not a JSON array of input events" : reader.Error());
        return std::nullopt;
    }
    // Gives back the room the estimate reserved beyond the events read.
    input.events_.shrink_to_fit();
    // Events run in time order; equal times keep the file's order.
    std::stable_sort(input.events_.begin(), input.events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.t < b.t; });
    return input;
}

void ScriptedInput::Feed(double gameTime) {
    // The tolerance covers rounding in summed frame times: adding 0.1 ten times gives slightly
    // less than 1, and an event at t = 1 is still due then.
    while (next_ < events_.size() && events_[next_].t <= gameTime + 1e-9) {
        // The cursor moves on before the event is handled, so a click that finds no button is
        // logged once and not tried again in later frames.
        const ScriptedEvent& e = events_[next_++];
        if (e.type == ScriptedEvent::Type::Click) {
            if (!engine::ui::EventSystem::ClickByName(e.target)) {
                engine::Debug::LogWarning("scripted click: no interactable button named \"" + e.target +
                                          "\"");
            }
            continue;
        }
        // The pressed state outlasts the call: a move passes on what the last down or up left,
        // which makes a move after a down a drag.
        if (e.type == ScriptedEvent::Type::Down) pressed_ = true;
        if (e.type == ScriptedEvent::Type::Up) pressed_ = false;
        // Reference pixels, origin top-left, to screen pixels, origin bottom-left.
        const float x = e.x * static_cast<float>(engine::Screen::Width()) / kReferenceWidth;
        // On a 1080 × 1920 screen, the reference point (360, 320) becomes x = 360 * 1080 / 720 =
        // 540 and y = (1280 - 320) * 1920 / 1280 = 1440.
        const float y =
            (kReferenceHeight - e.y) * static_cast<float>(engine::Screen::Height()) / kReferenceHeight;
        engine::Input::SetPointer(x, y, pressed_);
    }
}

}  // namespace app
