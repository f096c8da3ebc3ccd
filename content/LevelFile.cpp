// Sections: messages and number rules; LevelMembers; parsing the text (with duplicate
// members found); reading the document; the checks of the track as a whole; the objects;
// files.
#include "content/LevelFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "content/LevelLayout.h"
#include "content/LevelObjectKinds.h"
#include "engine/prefs/JsonDepth.h"

namespace content {

using nlohmann::json;

namespace {

// A level file is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// Lengths that are meant to be equal may differ by rounding.
constexpr float kTolerance = 1e-4f;
// The longest quotation of a string value in a message.
constexpr size_t kQuoteLength = 40;
// The most problems listed for one file; the rest are counted in one last line.
constexpr size_t kMaxErrors = 100;

// %g keeps six significant digits and drops trailing zeros, so 2.50 reads as 2.5 in a message.
std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string ElementPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

}  // namespace

// --- Messages and number rules ------------------------------------------------------------

std::string LevelError::Message() const {
    // Joins the parts with ": " and leaves out the empty ones. The closing "more problems" line
    // has no path, so it reads as file and reason only.
    std::string message = file;
    if (!path.empty()) message += (message.empty() ? "" : ": ") + path;
    return message + (message.empty() ? "" : ": ") + reason;
}

// Infinities and NaN are refused before the bounds are looked at. The upper bound always belongs
// to the range; the lower one does only when lowOpen is false.
bool NumberRule::Accepts(double value) const {
    if (!std::isfinite(value)) return false;
    if (lowOpen ? value <= low : value < low) return false;
    return value <= high;
}

std::string NumberRule::Describe() const {
    if (!bounded) return "a number";
    // A high of kMaxDistance is a size limit rather than a real bound, so only the low end is
    // named: low 0 with lowOpen reads "a number above 0". A range that is open to the limit both
    // ways fails the second test and is written out in full below.
    if (high >= kMaxDistance && low > -kMaxDistance) {
        return (lowOpen ? "a number above " : "a number of at least ") + FormatNumber(low);
    }
    return "a number from " + FormatNumber(low) + " to " + FormatNumber(high);
}

// Renders a value for the "not ..." end of a message. Objects and arrays are only named, because
// printing them could put a whole level into one line.
std::string Quote(const json& value) {
    switch (value.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            // The replace handler swaps invalid UTF-8 for a replacement character; the default
            // handler would throw while an error is being reported.
            if (text.size() <= kQuoteLength)
                return value.dump(-1, ' ', false, json::error_handler_t::replace);
            // The cut counts bytes and can split a multi-byte character, which the replace handler
            // then covers as well.
            return json(text.substr(0, kQuoteLength)).dump(-1, ' ', false, json::error_handler_t::replace) +
                   "...";
        }
        default:
            return value.dump();
    }
}

// --- LevelMembers -------------------------------------------------------------------------

LevelMembers::LevelMembers(const json& object, std::string path, std::vector<LevelError>& errors)
    : object_(object), path_(std::move(path)), errors_(errors), errorsBefore_(errors.size()) {
    // This one error stands for the whole element: the readers below add nothing about missing
    // members when the value is not an object.
    if (!object_.is_object()) Error("must be an object, not " + Quote(object_));
}

// Unlike Find, this does not mark the member as read, so a member that is only asked about here is
// still refused by RejectUnknown.
bool LevelMembers::Has(std::string_view member) const {
    return object_.is_object() && object_.contains(member);
}

// All the readers go through here, which is how RejectUnknown learns the names an object takes. A
// name is noted even when the member is absent, so optional members left out of the file still
// appear in that list. The pointer leads into the parsed document and holds only as long as the
// document does.
const json* LevelMembers::Find(std::string_view member) {
    if (!object_.is_object()) return nullptr;
    if (std::find(read_.begin(), read_.end(), member) == read_.end()) read_.emplace_back(member);
    const auto it = object_.find(member);
    return it == object_.end() ? nullptr : &*it;
}

// The required form: a missing, mistyped or out-of-range member adds one error and gives nullopt,
// so the caller can go on reading and collect further problems.
std::optional<float> LevelMembers::Number(std::string_view member, NumberRule rule) {
    const json* value = Find(member);
    if (!value) {
        if (IsObject()) Error(member, "is missing; it must be " + rule.Describe());
        return std::nullopt;
    }
    if (!value->is_number()) {
        Error(member, "must be " + rule.Describe() + ", not " + Quote(*value));
        return std::nullopt;
    }
    // The rule is applied to the double as parsed, before narrowing to float could round it across
    // a bound.
    const double number = value->get<double>();
    if (!rule.Accepts(number)) {
        // Past the largest size the upper bound is the news, else the lower one.
        const bool tooLarge = number > rule.high && rule.high >= kMaxDistance;
        // For a rule of "above 0" a number past kMaxDistance does satisfy the usual description,
        // so that text would not explain the refusal; the upper limit is named instead.
        Error(member, "must be " +
                          (tooLarge ? "a number of at most " + FormatNumber(rule.high) : rule.Describe()) +
                          ", not " + FormatNumber(number));
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// The fallback covers an absent member silently. It is also returned for a bad one, but then the
// error is already listed and the level will be refused.
float LevelMembers::Number(std::string_view member, float fallback, NumberRule rule) {
    if (!Optional(member)) return fallback;
    return Number(member, rule).value_or(fallback);
}

std::optional<int> LevelMembers::Integer(std::string_view member, int low, int high) {
    const json* value = Find(member);
    const std::string rule = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    if (!value) {
        if (IsObject()) Error(member, "is missing; it must be " + rule);
        return std::nullopt;
    }
    // The test is on how the number is written: 2.0 is a floating-point value to the parser and is
    // refused, though it is whole. The bounds are compared as 64-bit values before the cast to
    // int.
    if (!value->is_number_integer() || value->get<int64_t>() < low || value->get<int64_t>() > high) {
        Error(member, "must be " + rule + ", not " + Quote(*value));
        return std::nullopt;
    }
    return static_cast<int>(value->get<int64_t>());
}

std::optional<std::string> LevelMembers::Text(std::string_view member) {
    const json* value = Find(member);
    if (!value) {
        if (IsObject()) Error(member, "is missing; it must be a string");
        return std::nullopt;
    }
    if (!value->is_string()) {
        Error(member, "must be a string, not " + Quote(*value));
        return std::nullopt;
    }
    // An empty string is refused like a missing one, so a caller that gets a value has at least
    // one character.
    if (value->get_ref<const std::string&>().empty()) {
        Error(member, "must not be empty");
        return std::nullopt;
    }
    return value->get<std::string>();
}

// Returns the position in `choices`, not the text, so the order of the list is part of what the
// caller relies on: with {"left", "right"}, "right" gives 1.
std::optional<int> LevelMembers::Choice(std::string_view member,
                                        const std::vector<std::string_view>& choices) {
    std::string list;
    for (size_t i = 0; i < choices.size(); ++i) {
        // Two choices read as "left" or "right"; three read as "a", "b" or "c". The first needs no
        // separator, which also covers a list of one.
        list += (i == 0                    ? ""
                 : i + 1 == choices.size() ? " or "
                                           : ", ") +
                ("\"" + std::string(choices[i]) + "\"");
    }
    const json* value = Find(member);
    if (!value) {
        if (IsObject()) Error(member, "is missing; it must be " + list);
        return std::nullopt;
    }
    if (value->is_string()) {
        const auto it = std::find(choices.begin(), choices.end(), value->get_ref<const std::string&>());
        if (it != choices.end()) return static_cast<int>(it - choices.begin());
    }
    Error(member, "must be " + list + ", not " + Quote(*value));
    return std::nullopt;
}

// An absent flag is no error. A value of another type, such as 0 or "true", adds an error and
// gives the fallback.
bool LevelMembers::Flag(std::string_view member, bool fallback) {
    const json* value = Find(member);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        Error(member, "must be true or false, not " + Quote(*value));
        return fallback;
    }
    return value->get<bool>();
}

// Marks the member as allowed without requiring it. A member written as null is present: the
// pointer is not null, so the caller's type check refuses it instead of using a default.
const json* LevelMembers::Optional(std::string_view member) {
    return Find(member);
}

// For members that may be of more than one type, such as "piece" (an index or "finish"): only
// presence is checked, and the type is left to the caller.
const json* LevelMembers::Any(std::string_view member) {
    const json* value = Find(member);
    if (!value && IsObject()) Error(member, "is missing");
    return value;
}

// A null return means the error is already listed, so callers only skip the section. An empty
// array passes; whoever needs an element checks for that.
const json* LevelMembers::Array(std::string_view member) {
    const json* value = Find(member);
    if (!value) {
        if (IsObject()) Error(member, "is missing; it must be an array");
        return nullptr;
    }
    if (!value->is_array()) {
        Error(member, "must be an array, not " + Quote(*value));
        return nullptr;
    }
    return value;
}

const json* LevelMembers::Object(std::string_view member) {
    const json* value = Find(member);
    if (!value) {
        if (IsObject()) Error(member, "is missing; it must be an object");
        return nullptr;
    }
    if (!value->is_object()) {
        Error(member, "must be an object, not " + Quote(*value));
        return nullptr;
    }
    return value;
}

// The file name stays empty here; LoadLevelText fills it in for the whole list at the end.
void LevelMembers::Error(std::string reason) {
    errors_.push_back({"", path_, std::move(reason)});
}

void LevelMembers::Error(std::string_view member, std::string reason) {
    errors_.push_back({"", PathOf(member), std::move(reason)});
}

// Call this after all the reading of an object is done: whatever has not been looked up by then
// counts as unknown.
void LevelMembers::RejectUnknown() {
    if (!object_.is_object()) return;
    std::string known;
    for (const std::string& name : read_) known += (known.empty() ? "" : ", ") + name;
    for (const auto& [name, value] : object_.items()) {
        // If type, length and width were read, a misspelt "widht" gets "unknown member; this
        // object takes type, length, width".
        if (std::find(read_.begin(), read_.end(), name) != read_.end()) continue;
        Error(name, known.empty() ? "unknown member" : "unknown member; this object takes " + known);
    }
}

namespace {

// --- Parsing the text ---------------------------------------------------------------------

// Follows the parser's events to know the JSON path of each member, so that a member given
// twice (which the parser would quietly take the last of) is reported where it is. It runs as
// a pass of its own over text already known to parse: the parser's filtering callback would
// search each container again for every value it closes, which costs the square of its size.
class DuplicateFinder final : public json::json_sax_t {
public:
    explicit DuplicateFinder(std::vector<LevelError>& errors) : errors_(errors) {}

    // The kind of a scalar does not matter here: each one only moves the index on when it stands
    // in an array. Returning true tells the parser to continue.
    bool null() override { return ElementDone(); }
    bool boolean(bool) override { return ElementDone(); }
    bool number_integer(number_integer_t) override { return ElementDone(); }
    bool number_unsigned(number_unsigned_t) override { return ElementDone(); }
    bool number_float(number_float_t, const string_t&) override { return ElementDone(); }
    bool string(string_t&) override { return ElementDone(); }
    bool binary(binary_t&) override { return ElementDone(); }
    // The parent's index is left alone until this container closes, so paths reported from inside
    // still name the element being read.
    bool start_object(std::size_t) override {
        stack_.push_back(Frame{});
        return true;
    }
    bool start_array(std::size_t) override {
        stack_.emplace_back().array = true;
        return true;
    }
    // The key is stored before the check, so Path() ends in the repeated name. The set belongs to
    // the innermost object, so the same name in two different objects is no duplicate; a name
    // given three times is reported twice.
    bool key(string_t& name) override {
        Frame& top = stack_.back();
        top.key = name;
        if (!top.keys.insert(top.key).second) errors_.push_back({"", Path(), "is given twice"});
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // Returning false ends the pass. The text has been parsed once already, so no syntax error is
    // left for this pass to report.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // One open container. An array uses `index`, the element being read; an object uses `key`, the
    // member being read, and `keys`, the names seen so far.
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };
    // The document's outermost value ends with an empty stack, which is why that is tested first.
    bool ElementDone() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
        return true;
    }
    bool Close() {
        // The pop must come first: the closed container then counts as one finished element of its
        // parent. In [[1], [2]] the outer index goes from 0 to 1 when the first inner array
        // closes.
        stack_.pop_back();
        return ElementDone();
    }
    // Walks from the outermost container inwards: an object at "track", an array at 2 and an
    // object at "type" give $.track[2].type.
    std::string Path() const {
        std::string path = "$";
        for (const Frame& f : stack_) path = f.array ? ElementPath(path, f.index) : path + "." + f.key;
        return path;
    }

    std::vector<LevelError>& errors_;
    std::vector<Frame> stack_;
};

// The parser's message without its prefix: "line 3, column 5: syntax error ...".
LevelError NotJson(const json::exception& e) {
    std::string what = e.what();
    if (const size_t close = what.find("] ");
        what.starts_with("[json.exception.") && close != std::string::npos) {
        what = what.substr(close + 2);
    }
    // 15 is the length of "parse error at ".
    if (what.starts_with("parse error at ")) what = what.substr(15);
    std::string where = "$";
    // A message without a position stays whole and is reported at "$", the document itself.
    if (what.starts_with("line ")) {
        const size_t colon = what.find(": ");
        if (colon != std::string::npos) {
            where = what.substr(0, colon);
            what = what.substr(colon + 2);
        }
    }
    return {"", where, "not JSON: " + what};
}

// --- Reading the document -----------------------------------------------------------------

class LevelReader {
public:
    // Both references are kept, not copied, so the kinds and the error list must outlive the
    // reader.
    LevelReader(const LevelObjectKinds& kinds, std::vector<LevelError>& errors)
        : kinds_(kinds), errors_(errors) {}

    // Reads in stages: version, the top-level members, each section by itself, then the checks
    // that need several sections together. A section with errors does not stop the others, so one
    // load lists as many problems as it can.
    std::optional<LevelDefinition> Read(const json& document) {
        LevelMembers top(document, "$", errors_);
        if (!top.IsObject()) return std::nullopt;
        // Nothing else means anything in a file of another version.
        if (const json* version = top.Any("version")) {
            if (!version->is_number_integer() || version->get<int64_t>() != kLevelFormatVersion) {
                top.Error("version", "this game reads version " + std::to_string(kLevelFormatVersion) +
                                         " only, not " + Quote(*version));
            }
        }
        // Covers a version that is missing as well as a wrong one.
        if (top.Failed()) return std::nullopt;

        LevelDefinition level;
        level.name = top.Text("name").value_or("");
        const json* track = top.Array("track");
        const json* fall = top.Object("fall");
        const json* finish = top.Object("finish");
        // A level without objects may leave them out.
        const json* objects = top.Optional("objects");
        // After the error the member is treated as absent, so the loop over objects never runs on
        // something that is not an array.
        if (objects && !objects->is_array()) {
            top.Error("objects", "must be an array, not " + Quote(*objects));
            objects = nullptr;
        }
        // All five members have been looked up by now, so a mistake at the top level is listed
        // ahead of those inside the sections.
        top.RejectUnknown();

        // The objects come after the track because a placement is checked against the number of
        // pieces already in level.track.
        const bool trackRead = track && ReadTrack(*track, level.track);
        if (fall) ReadFall(*fall, level.fall);
        const bool finishRead = finish && ReadFinish(*finish, level.finish);
        std::optional<TrackLayout> layout;
        // The finish's frame follows from the track, so the layout is worked out only when both
        // were read without errors. Without it the objects are still read, but where they stand is
        // not checked.
        if (trackRead && finishRead) layout = CheckLayout(level);
        if (objects) ReadObjects(*objects, level, layout ? &*layout : nullptr);

        // The list is shared with the search for duplicate members, so a member given twice
        // refuses the level here even when all the rest is right.
        if (!errors_.empty()) return std::nullopt;
        return level;
    }

private:
    // A piece as read: `typed` when its type is known, `ok` when all of it is.
    struct PieceRead {
        TrackPiece piece;
        bool typed = false;
        bool ok = false;
    };

    bool ReadTrack(const json& track, std::vector<TrackPiece>& pieces) {
        // Comparing the count at the end tells whether this section added errors, whatever was in
        // the list before.
        const size_t before = errors_.size();
        if (track.empty()) {
            errors_.push_back({"", "$.track", "must hold at least one piece"});
            return false;
        }
        // Checked before the loop, so an oversized array costs one message rather than a read of
        // every element.
        if (track.size() > kMaxTrackPieces) {
            errors_.push_back({"", "$.track",
                               "holds " + std::to_string(track.size()) +
                                   " pieces; a level may have at most " + std::to_string(kMaxTrackPieces)});
            return false;
        }
        std::vector<PieceRead> read;
        for (size_t i = 0; i < track.size(); ++i)
            read.push_back(ReadPiece(track[i], ElementPath("$.track", i)));
        CheckLane(read);
        // Pieces that failed are added too. That keeps the indices equal to those in the file, so
        // an object on a later piece is not reported for an index that is in fact there.
        for (const PieceRead& r : read) pieces.push_back(r.piece);
        return errors_.size() == before;
    }

    // Returns early with neither `typed` nor `ok` set when the element is no object or has no
    // usable type; CheckLane then stops at it.
    PieceRead ReadPiece(const json& element, const std::string& path) {
        PieceRead read;
        TrackPiece& piece = read.piece;
        LevelMembers m(element, path, errors_);
        if (!m.IsObject()) return read;
        const std::optional<std::string> type = m.Text("type");
        if (!type) return read;
        if (*type == "straight" || *type == "bridge") {
            piece.type = *type == "straight" ? PieceType::Straight : PieceType::Bridge;
            // The 0 is only a placeholder after an error: the rule accepts nothing but sizes above
            // 0.
            piece.length = m.Number("length", NumberRule::Above(0)).value_or(0);
            piece.width = m.Number("width", NumberRule::Above(0)).value_or(0);
            if (piece.type == PieceType::Bridge) {
                // Only a bridge looks up "offset", so on a straight RejectUnknown refuses it.
                piece.offset = m.Number("offset", 0, NumberRule::Between(-kMaxDistance, kMaxDistance));
            }
        } else if (*type == "corner") {
            piece.type = PieceType::Corner;
            // Choice gives 0 for left and 1 for right. The fallback of 1 only fills the field when
            // the member was bad.
            piece.turn = m.Choice("turn", {"left", "right"}).value_or(1) == 0 ? Turn::Left : Turn::Right;
            // A corner is a square, so its width is its length as well, and a "length" of its own
            // is refused as unknown.
            piece.width = piece.length = m.Number("width", kDefaultCornerWidth, NumberRule::Above(0));
            piece.laneWidth = m.Number("laneWidth", kSpawnLaneWidth, NumberRule::Above(0));
        } else {
            // Which members belong to it is unknown, so none of them is refused.
            m.Error("type", "unknown piece type " + Quote(element["type"]) +
                                "; a piece is a \"straight\", a \"corner\" or a \"bridge\"");
            return read;
        }
        m.RejectUnknown();
        read.typed = true;
        read.ok = !m.Failed();
        return read;
    }

    // Where steering can and cannot drop the character: a straight is at least as wide as the
    // lane, a bridge is narrower and lies inside it. Pieces that could not be read are passed
    // over, until one of them may have changed the lane.
    void CheckLane(const std::vector<PieceRead>& pieces) {
        // front() needs at least one piece; ReadTrack has returned before this for an empty track.
        if (pieces.front().typed && pieces.front().piece.type != PieceType::Straight) {
            errors_.push_back(
                {"", "$.track[0].type", "the track must begin with a straight; the character starts on it"});
        }
        // The lane keeps its width until a corner sets a new one, so this carries from piece to
        // piece and the loop has to run in track order.
        float lane = kSpawnLaneWidth;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const TrackPiece& piece = pieces[i].piece;
            if (!pieces[i].ok) {
                // A corner that failed, or a piece of unknown type, leaves the lane's width
                // uncertain, and going on could report good pieces. A failed straight or bridge
                // cannot change the lane, so only that piece is skipped.
                if (!pieces[i].typed || piece.type == PieceType::Corner) return;
                continue;
            }
            const std::string path = ElementPath("$.track", i);
            const std::string laneText = " (" + FormatNumber(lane) + " here)";
            // Both width tests use the same limit, lane - kTolerance, so any width suits exactly
            // one of the two types: a straight from the limit up, a bridge below it.
            if (piece.type == PieceType::Straight && piece.width < lane - kTolerance) {
                errors_.push_back({"", path + ".width",
                                   "a straight must be at least as wide as the lane" + laneText +
                                       "; narrower ground is a bridge"});
            } else if (piece.type == PieceType::Bridge && piece.width >= lane - kTolerance) {
                errors_.push_back(
                    {"", path + ".width", "a bridge must be narrower than the lane" + laneText});
            } else if (piece.type == PieceType::Bridge &&
                       std::abs(piece.offset) + piece.width * 0.5f > lane * 0.5f + kTolerance) {
                // In a lane 4 wide a bridge 2 wide reaches 1 to each side of its middle, so the
                // offset may be at most 2 - 1 = 1; at 1.5 its edge would be 2.5 from the lane's
                // middle.
                errors_.push_back({"", path + ".offset",
                                   "the bridge must lie inside the lane: the offset may be at most " +
                                       FormatNumber(lane * 0.5f - piece.width * 0.5f) + " either way"});
            } else if (piece.type == PieceType::Corner) {
                // Takes effect from the next piece on; the corner's own square is not compared
                // with the lane.
                lane = piece.laneWidth;
            }
        }
    }

    // Returns nothing, because no later check depends on the fall volume; its errors refuse the
    // level through the shared list.
    void ReadFall(const json& fall, FallVolumeDefinition& out) {
        LevelMembers m(fall, "$.fall", errors_);
        // The ground is 1 thick: the volume starts below it.
        out.depth = m.Number("depth", NumberRule::AtLeast(1)).value_or(0);
        out.margin = m.Number("margin", kDefaultFallMargin, NumberRule::AtLeast(0));
        m.RejectUnknown();
    }

    bool ReadFinish(const json& finish, FinishDefinition& out) {
        LevelMembers m(finish, "$.finish", errors_);
        // Room for the entry trigger, the centre point and the stop wall, 2 apart.
        const std::optional<float> length = m.Number("length", NumberRule::AtLeast(4));
        // The 0 lets the reading go on after a bad length; `length` itself still tells below
        // whether there was one.
        out.length = length.value_or(0);
        out.width = m.Number("width", NumberRule::Above(0)).value_or(0);
        // A short finish has its centre point in the middle.
        const float center = std::min(kDefaultFinishCenter, out.length * 0.5f);
        // A finish 10 long takes a centre from 2 to 8, and the shortest, 4, only 2. Without a
        // length the upper end is unknown, so only the lower one is checked.
        out.center = length ? m.Number("center", center, NumberRule::Between(2, *length - 2))
                            : m.Number("center", center, NumberRule::AtLeast(2));
        m.RejectUnknown();
        return !m.Failed();
    }

    // The track as a whole: it must head +z into the finish (the finish turns the character
    // to face +z) and no piece may lie on another.
    std::optional<TrackLayout> CheckLayout(const LevelDefinition& level) {
        TrackLayout layout = LayOutTrack(level.track, level.finish);
        const size_t before = errors_.size();
        // Heading 0 is +z. A right turn adds one and a left turn takes one away, so one right and
        // one left lead back to it.
        if (layout.exitHeading != 0) {
            errors_.push_back({"", "$.finish",
                               std::string("the track must head +z into the finish, but its corners leave it "
                                           "heading ") +
                                   HeadingName(layout.exitHeading) +
                                   "; the turns right and left must cancel out"});
        }
        // Runs even after a wrong exit heading, so that both problems show in one load.
        CheckOverlaps(layout);
        if (errors_.size() != before) return std::nullopt;
        return layout;
    }

    // Each piece against every earlier one but its neighbour, through a grid of square cells:
    // a piece is tested only against the pieces that share a cell with it, so a long track
    // costs about as much per piece as a short one. The cell grows until no track covers
    // much more than a few cells per piece.
    void CheckOverlaps(const TrackLayout& layout) {
        const size_t n = layout.pieces.size();
        // With a single piece there is only the finish after it, and those two are neighbours.
        if (n < 2) return;
        std::vector<GroundRect> grounds;
        grounds.reserve(n + 1);
        for (const PieceFrame& piece : layout.pieces) grounds.push_back(piece.Ground());
        // The finish goes last, at index n, so the loop below can treat it as one more piece.
        grounds.push_back(layout.finish.Ground());

        double cell = 4;
        auto cellsOf = [&](const GroundRect& g, double size) {
            // Counts the cells a side touches, both ends included: from -2 to 2 with cells of 4
            // gives 0 - (-1) + 1 = 2.
            const double across = std::floor(g.maxX / size) - std::floor(g.minX / size) + 1;
            const double along = std::floor(g.maxZ / size) - std::floor(g.minZ / size) + 1;
            return across * along;
        };
        for (;;) {
            double cells = 0;
            for (const GroundRect& g : grounds) cells += cellsOf(g, cell);
            // Stops at about 8 cells per rectangle plus 1024: for 10 rectangles, a total of 1104
            // or less. Large rectangles would otherwise fill the grid with entries; the second
            // test ends the doubling in any case.
            if (cells <= 8.0 * static_cast<double>(grounds.size()) + 1024 || cell > 1e9) break;
            cell *= 2;
        }
        auto key = [](int64_t x, int64_t z) {
            // x takes the upper half and z the lower. The cast of z to 32 bits stops the sign of a
            // negative z from spreading into the half that holds x. Should two cells ever share a
            // key, that only adds candidates, since Overlaps makes the decision.
            return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(z);
        };
        std::unordered_map<uint64_t, std::vector<uint32_t>> grid;
        // Must divide by the same cell size when filling the grid and when searching it, so `cell`
        // may not change after the loop above. Both ends are inclusive, so a side that lies on a
        // cell's border counts the cell beyond it too.
        auto forCells = [&](const GroundRect& g, auto&& visit) {
            const int64_t x0 = static_cast<int64_t>(std::floor(g.minX / cell));
            const int64_t x1 = static_cast<int64_t>(std::floor(g.maxX / cell));
            const int64_t z0 = static_cast<int64_t>(std::floor(g.minZ / cell));
            const int64_t z1 = static_cast<int64_t>(std::floor(g.maxZ / cell));
            for (int64_t x = x0; x <= x1; ++x)
                for (int64_t z = z0; z <= z1; ++z) visit(key(x, z));
        };
        // j = 2 is the first piece with an earlier one that is not its neighbour, and j = n is the
        // finish. Each round puts in one more piece, so the grid never holds j itself or j - 1.
        for (size_t j = 2; j <= n && errors_.size() <= kMaxErrors; ++j) {
            // Pieces up to j - 2 are in the grid (past the problems listed, one more is enough): a piece
            // always touches the one before it.
            forCells(grounds[j - 2], [&](uint64_t k) { grid[k].push_back(static_cast<uint32_t>(j - 2)); });
            const GroundRect& ground = grounds[j];
            // n stands for "none found". Keeping the smallest index makes the message independent
            // of the order in which cells are visited, and gives one error per piece however many
            // it lies on.
            size_t first = n;
            forCells(ground, [&](uint64_t k) {
                const auto it = grid.find(k);
                if (it == grid.end()) return;
                for (const uint32_t i : it->second) {
                    // The index test comes first because a piece that shares several cells with
                    // this one turns up once for each.
                    if (i < first && ground.Overlaps(grounds[i])) first = i;
                }
            });
            if (first < n) {
                errors_.push_back({"", j == n ? "$.finish" : ElementPath("$.track", j),
                                   "lies on the ground of " + ElementPath("$.track", first)});
            }
        }
    }

    // --- The objects ----------------------------------------------------------------------

    void ReadObjects(const json& objects, LevelDefinition& level, const TrackLayout* layout) {
        // The first of two limits: this one counts the entries before any is read, the one at the
        // end counts the groups' members too.
        if (objects.size() > kMaxObjects) {
            errors_.push_back({"", "$.objects",
                               "holds " + std::to_string(objects.size()) +
                                   " objects; a level may have at most " + std::to_string(kMaxObjects)});
            return;
        }
        size_t count = 0;  // members included
        for (size_t i = 0; i < objects.size(); ++i) {
            std::optional<LevelObject> object =
                ReadObject(objects[i], ElementPath("$.objects", i), level, layout, nullptr);
            // An object that could not be read has left an error, so the gap in the list never
            // reaches a finished level.
            if (!object) continue;
            // A group counts as one object plus its members: a group of 5 adds 6.
            count += 1 + object->members.size();
            level.objects.push_back(std::move(*object));
        }
        if (count > kMaxObjects) {
            errors_.push_back({"", "$.objects",
                               "holds " + std::to_string(count) +
                                   " objects with the groups' members; a level may have at most " +
                                   std::to_string(kMaxObjects)});
        }
    }

    // One placed object, or one member of `group` (placed relative to it).
    std::optional<LevelObject> ReadObject(const json& source, const std::string& path,
                                          const LevelDefinition& level, const TrackLayout* layout,
                                          const LevelObject* group) {
        LevelMembers m(source, path, errors_);
        if (!m.IsObject()) return std::nullopt;
        LevelObject object;
        // The kind's name is only fetched here and judged after the placement is read, so an
        // object with a bad kind still gets its placement problems listed.
        const std::optional<std::string> kindName = m.Text("kind");
        if (group)
            ReadMemberPlacement(m, level, layout, *group, object);
        else
            ReadPlacement(m, level, layout, object);
        if (!kindName) return std::nullopt;
        object.kind = *kindName;
        const LevelObjectKind* kind = kinds_.Find(object.kind);
        if (!kind) {
            // Its members mean nothing without a kind, so none of them is refused.
            const std::vector<std::string> names = kinds_.Names();
            std::string known;
            for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
            m.Error("kind", "unknown object kind " + Quote(source["kind"]) +
                                (known.empty() ? "; no kinds are known yet" : "; the kinds are " + known));
            return std::nullopt;
        }
        // This also bounds the recursion: ReadObject calls ReadMembers, which calls ReadObject
        // with a group, and there it ends.
        if (group && kind->group) {
            m.Error("kind", "a group cannot hold a group; list its objects in the outer group's members");
            return std::nullopt;
        }
        // The kind reads its own members through the same LevelMembers, so their names count as
        // known and their errors carry this object's path.
        object.values = kind->read(m);
        // Members are placed from the group's spot: not checked on the ground while it is wrong.
        if (kind->group) ReadMembers(m, level, m.Failed() ? nullptr : layout, object);
        // Has to come after the placement, the kind's reader and ReadMembers, since each of them
        // looks up names that would otherwise be refused.
        m.RejectUnknown();
        return object;
    }

    void ReadMembers(LevelMembers& m, const LevelDefinition& level, const TrackLayout* layout,
                     LevelObject& group) {
        const json* members = m.Array("members");
        if (!members) return;
        // A group has to hold something, so a finished level has no group without members.
        if (members->empty()) {
            m.Error("members", "must list at least one object");
            return;
        }
        if (members->size() > kMaxObjects) {
            m.Error("members", "holds " + std::to_string(members->size()) +
                                   " objects; a level may have at most " + std::to_string(kMaxObjects));
            return;
        }
        const std::string path = m.PathOf("members");
        for (size_t i = 0; i < members->size(); ++i) {
            // The group is passed along as the origin of the member's placement; its own piece, at
            // and side are already set.
            std::optional<LevelObject> member =
                ReadObject((*members)[i], ElementPath(path, i), level, layout, &group);
            if (member) group.members.push_back(std::move(*member));
        }
    }

    void ReadPlacement(LevelMembers& m, const LevelDefinition& level, const TrackLayout* layout,
                       LevelObject& object) {
        // With 3 pieces the indices run from 0 to 2 and "finish" is stored as 3, one past the
        // last. CheckSpot tells the finish by that same comparison with the track's size.
        const int lastPiece = static_cast<int>(level.track.size()) - 1;
        if (const json* piece = m.Any("piece")) {
            if (piece->is_string() && piece->get_ref<const std::string&>() == "finish") {
                object.piece = lastPiece + 1;
            } else if (piece->is_number_integer() && piece->get<int64_t>() >= 0 &&
                       piece->get<int64_t>() <= lastPiece) {
                object.piece = static_cast<int>(piece->get<int64_t>());
            } else {
                m.Error("piece", "must be a piece index from 0 to " + std::to_string(std::max(lastPiece, 0)) +
                                     " or \"finish\", not " + Quote(*piece));
                // Marks the piece as unusable, so that neither this object's spot nor its members'
                // spots are looked up in the layout.
                object.piece = -1;
            }
        }
        const std::optional<float> at = m.Number("at", NumberRule::AtLeast(0));
        const float side = m.Number("side", 0, NumberRule::Between(-kMaxDistance, kMaxDistance));
        object.at = at.value_or(0);
        object.side = side;
        // A missing "piece" leaves the field at its default, which need not be negative, so its
        // presence is tested as well.
        if (!layout || !at || object.piece < 0 || !m.Has("piece")) return;
        CheckSpot(m, level, *layout, object.piece, object.at, object.side, nullptr);
    }

    // A member stands `at` and `side` from its group's spot, on the group's piece.
    void ReadMemberPlacement(LevelMembers& m, const LevelDefinition& level, const TrackLayout* layout,
                             const LevelObject& group, LevelObject& member) {
        // Offsets may be negative, unlike a plain object's `at`: a member can stand before its
        // group or to either side of it.
        const NumberRule offset = NumberRule::Between(-kMaxDistance, kMaxDistance);
        member.piece = group.piece;
        member.pinned = m.Flag("pinned", false);
        member.upright = m.Flag("upright", false);
        if (member.pinned) {
            // It is never where the group would put it.
            for (const char* where : {"at", "side"}) {
                if (m.Has(where))
                    m.Error(where,
                            "a pinned member stands at the world origin, where the character starts; it "
                            "takes no at or side");
            }
            // Looking these up marks them as read; otherwise RejectUnknown would report them a
            // second time.
            m.Optional("at");
            m.Optional("side");
            // Where the track starts.
            member.piece = 0;
            member.at = 0;
            member.side = 0;
            return;
        }
        // Stored from the start of the piece, not from the group: a group at 10 with a member at
        // -3 gives 7. BuildLevel takes the group's numbers off again when it places the child.
        member.at = group.at + m.Number("at", 0, offset);
        member.side = group.side + m.Number("side", 0, offset);
        // After an error the numbers may be fallbacks, and a complaint about where those lie would
        // only mislead.
        if (!layout || group.piece < 0 || m.Failed()) return;
        CheckSpot(m, level, *layout, member.piece, member.at, member.side, &group);
    }

    // Whether a spot lies on its piece: along it, and over its ground. For a group's member
    // the numbers are the member's own, measured from the group's spot.
    void CheckSpot(LevelMembers& m, const LevelDefinition& level, const TrackLayout& layout, int piece,
                   float at, float side, const LevelObject* group) {
        // The caller makes sure that `piece` is not negative; it is used as an index here without
        // a further test.
        const bool onFinish = piece >= static_cast<int>(level.track.size());
        const PieceFrame& frame = onFinish ? layout.finish : layout.pieces[piece];
        const std::string where = onFinish ? "the finish" : ElementPath("$.track", piece);
        const float atFrom = group ? group->at : 0;
        const float sideFrom = group ? group->side : 0;
        const std::string spot = group ? " (the member must stand on " + where + ", and its group stands " +
                                             FormatNumber(group->at) + " along it and " +
                                             FormatNumber(group->side) + " across)"
                                       : "";
        if (at > frame.length + kTolerance || at < -kTolerance) {
            // The bounds are shown as the file would state them: with a group at 8 on a piece 10
            // long, a member's `at` may run from -8 to 2. Writing 0 - atFrom rather than -atFrom
            // keeps a plain object's lower bound from printing as "-0".
            m.Error("at", "must be a number from " + FormatNumber(0 - atFrom) + " to " +
                              FormatNumber(frame.length - atFrom) +
                              (group ? spot : " (the length of " + where + ")") + ", not " +
                              FormatNumber(at - atFrom));
        }
        // The ground need not be centred on the lane: with a groundOffset of 1 and a width of 2 it
        // reaches from 0 to 2, and a side of -0.5 is refused although it is near the middle of the
        // lane.
        const float low = frame.groundOffset - frame.width * 0.5f;
        const float high = frame.groundOffset + frame.width * 0.5f;
        if (side < low - kTolerance || side > high + kTolerance) {
            m.Error("side", "must be a number from " + FormatNumber(low - sideFrom) + " to " +
                                FormatNumber(high - sideFrom) +
                                (group ? spot : " (over the ground of " + where + ")") + ", not " +
                                FormatNumber(side - sideFrom));
        }
    }

    const LevelObjectKinds& kinds_;
    std::vector<LevelError>& errors_;
};

}  // namespace

// --- Files --------------------------------------------------------------------------------

LevelLoad LoadLevelText(std::string_view text, const std::string& file, const LevelObjectKinds& kinds) {
    LevelLoad load;
    try {
        json document;
        // Tested on the raw text before parsing, so text nested too deeply never reaches the
        // parser.
        bool parsed = engine::JsonNestsWithin(text);
        if (!parsed) {
            load.errors.push_back(
                {"", "$",
                 "nests more than " + std::to_string(engine::kMaxJsonDepth) + " deep; no level does"});
        }
        if (parsed) {
            try {
                document = json::parse(text.begin(), text.end());
            } catch (const json::exception& e) {
                // Text that does not parse yields this one error and nothing else, as there is no
                // document to check further.
                load.errors.assign(1, NotJson(e));
                parsed = false;
            }
            if (parsed) {
                // Needs text that has parsed, and runs before the reader so that duplicates are
                // listed ahead of the other problems.
                DuplicateFinder duplicates(load.errors);
                json::sax_parse(text.begin(), text.end(), &duplicates);
            }
        }
        // A member given twice still lets the rest of the file be checked.
        if (parsed) load.level = LevelReader(kinds, load.errors).Read(document);
    } catch (const std::exception& e) {
        // A kind's reader that throws still refuses the file rather than the program.
        load.errors.push_back({"", "$", std::string("cannot be read: ") + e.what()});
    }
    // Keeps the result to one of two forms: a level with no errors, or errors with no level.
    if (!load.errors.empty()) load.level.reset();
    // With 130 problems the first 100 stay and a last line counts the other 30, so the list is
    // never longer than 101.
    if (load.errors.size() > kMaxErrors) {
        const size_t more = load.errors.size() - kMaxErrors;
        load.errors.resize(kMaxErrors);
        load.errors.push_back({"", "",
                               "and " + std::to_string(more) + " more problems found (the first " +
                                   std::to_string(kMaxErrors) + " are listed)"});
    }
    // Done last so that it reaches the errors from every stage, the closing line included.
    for (LevelError& error : load.errors) error.file = file;
    if (load.level) load.level->file = file;
    return load;
}

LevelLoad LoadLevelText(std::string_view text, const std::string& file) {
    return LoadLevelText(text, file, LevelObjectKinds::Builtin());
}

// Checks the path and the size before reading, so that a folder or a huge file gets a plain
// reason. All else is left to LoadLevelText, and failures come back as errors in the result.
LevelLoad LoadLevelFile(const std::filesystem::path& file, const LevelObjectKinds& kinds) {
    const std::string name = file.string();
    auto refuse = [&](std::string reason) {
        LevelLoad load;
        load.errors.push_back({name, "", std::move(reason)});
        return load;
    };
    // The overloads that take an error code do not throw; a path that cannot be examined simply
    // counts as not being a regular file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return refuse(std::filesystem::exists(file, ec) ? "is not a file" : "does not exist");
    }
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes) return refuse("is too large for a level file");
    // Binary mode hands the parser the bytes as they are, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse(std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    // Only a read failure sets bad(). An empty file passes here with an empty string, and the
    // parser then refuses it as not JSON.
    if (in.bad()) return refuse("cannot be read");
    return LoadLevelText(text.str(), name, kinds);
}

LevelLoad LoadLevelFile(const std::filesystem::path& file) {
    return LoadLevelFile(file, LevelObjectKinds::Builtin());
}

}  // namespace content
