// The level file, version 1: reading a level's JSON text into a plain LevelDefinition, with
// every problem reported as the file, the JSON path and the reason. The format is described
// for level designers in content/levels/README.md.
//
//   LevelError, LevelDefinition and its parts     what a file gives
//   LoadLevelText, LoadLevelFile                  reading one level
//   NumberRule, LevelMembers                      reading the members of one JSON object
//                                                 (also what object kinds read theirs with)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class LevelObjectKinds;

// One problem of a level file. Message(): "<file>: <path>: <reason>".
struct LevelError {
    std::string file;    // the file as it was named to the loader; empty for a bare text
    std::string path;    // JSON path: "$", "$.track[3].length", ...; or a line and column
    std::string reason;  // what is wrong, for a level designer
    std::string Message() const;
};

// The shape of the track. A level's track is laid head to tail from the origin, heading +z.
enum class PieceType { Straight, Corner, Bridge };
enum class Turn { Left, Right };

// One piece of the track. Distances in world units.
struct TrackPiece {
    PieceType type = PieceType::Straight;
    // Straight, bridge: along the heading. Corner: the side of its square (equal to width).
    float length = 0;
    // The ground across the heading (a corner: the side of its square).
    float width = 0;
    // Bridge: the ground's centre line, sideways from the track's centre line (positive to the
    // right of the heading). The lane stays centred on the track.
    float offset = 0;
    // Corner: the direction of the turn, and the width of the lane after it.
    Turn turn = Turn::Right;
    float laneWidth = 0;
};

// A trigger volume below the whole track: falling into it loses the level.
struct FallVolumeDefinition {
    float depth = 0;   // its top lies this far below the ground's top (y = 0)
    float margin = 0;  // how far it reaches beyond the track on every side
};

// The wider platform after the last piece, heading +z.
struct FinishDefinition {
    float length = 0;  // from the end of the track to the stop wall's far face
    float width = 0;
    float center = 0;  // distance of the centre point from the platform's start
};

// A placed object: where it stands and its kind's own values.
struct LevelObject {
    std::string kind;
    // The piece it stands on: an index into the track, or the finish platform when equal to
    // the track's size.
    int piece = 0;
    float at = 0;    // distance along the piece from its start
    float side = 0;  // sideways from the track's centre line, positive to the right
    // The kind's own members, checked, with the kind's defaults filled in.
    nlohmann::json values = nlohmann::json::object();
    // A group's members: the objects it lays out round its spot, their `at` and `side`
    // measured from it (along and across its piece) and their `piece` the group's. Empty for
    // every other kind; a member is never a group.
    std::vector<LevelObject> members;
    // A member's ties to its group. Pinned: it stands at the world origin, where the character
    // starts (piece 0, at and side 0), whatever its group does. Upright: whatever turns it itself (a hand
    // slap's spin, its own rotate) is undone every frame, so it keeps the facing its group gives it.
    bool pinned = false;
    bool upright = false;
};

struct LevelDefinition {
    std::string file;  // where it came from (for messages); may be empty
    std::string name;  // the level's name for people
    std::vector<TrackPiece> track;
    FallVolumeDefinition fall;
    FinishDefinition finish;
    std::vector<LevelObject> objects;

    bool OnFinish(const LevelObject& object) const { return object.piece == static_cast<int>(track.size()); }
};

// What reading a level gave: a level, or the problems that refused it (never both).
struct LevelLoad {
    std::optional<LevelDefinition> level;
    std::vector<LevelError> errors;
};

// The only version this game reads.
inline constexpr int kLevelFormatVersion = 1;
// The lane at spawn: x from -1.8 to 1.8.
inline constexpr float kSpawnLaneWidth = 3.6f;
// Defaults of optional members.
inline constexpr float kDefaultCornerWidth = 4.0f;
inline constexpr float kDefaultFallMargin = 10.0f;
inline constexpr float kDefaultFinishCenter = 3.0f;
// The largest length or width a file may give.
inline constexpr float kMaxDistance = 1000.0f;
// The most track pieces and objects a level may hold (a shipped level has a few dozen).
inline constexpr size_t kMaxTrackPieces = 100000;
inline constexpr size_t kMaxObjects = 100000;

// Reads a level from JSON text; `file` names it in messages. Never throws. Object kinds are
// looked up in `kinds` (the shipped ones unless given).
LevelLoad LoadLevelText(std::string_view text, const std::string& file);
LevelLoad LoadLevelText(std::string_view text, const std::string& file, const LevelObjectKinds& kinds);
// Reads a level file; an unreadable file is an error like any other.
LevelLoad LoadLevelFile(const std::filesystem::path& file);
LevelLoad LoadLevelFile(const std::filesystem::path& file, const LevelObjectKinds& kinds);

// Which numbers a member accepts; Describe() words it for messages ("a number above 0").
struct NumberRule {
    double low = -1e30, high = 1e30;
    bool lowOpen = false;  // low itself is refused
    bool bounded = false;  // high is part of the rule (else only the float range)

    static NumberRule Any() { return {}; }
    static NumberRule Above(double low, double high = kMaxDistance) { return {low, high, true, true}; }
    static NumberRule AtLeast(double low, double high = kMaxDistance) { return {low, high, false, true}; }
    static NumberRule Between(double low, double high) { return {low, high, false, true}; }
    bool Accepts(double value) const;
    std::string Describe() const;
};

// Reads the members of one JSON object, recording each problem with its JSON path. Every
// member read is remembered, so that RejectUnknown() can refuse the ones nobody asked for (a
// typo must not pass silently). Object kinds read their own members through it.
class LevelMembers {
public:
    // `object` must outlive the reader; when it is not a JSON object, that is reported and
    // every read finds nothing.
    LevelMembers(const nlohmann::json& object, std::string path, std::vector<LevelError>& errors);

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view member) const { return path_ + "." + std::string(member); }
    bool IsObject() const { return object_.is_object(); }
    bool Has(std::string_view member) const;

    // A required number (nullopt when missing or wrong, which is reported).
    std::optional<float> Number(std::string_view member, NumberRule rule = NumberRule::Any());
    // An optional number: `fallback` when absent; a present but wrong value is reported.
    float Number(std::string_view member, float fallback, NumberRule rule);
    // A required whole number from `low` to `high`.
    std::optional<int> Integer(std::string_view member, int low, int high);
    // A required non-empty string.
    std::optional<std::string> Text(std::string_view member);
    // A required string, one of `choices`; returns its index.
    std::optional<int> Choice(std::string_view member, const std::vector<std::string_view>& choices);
    // An optional true/false.
    bool Flag(std::string_view member, bool fallback);
    // An optional member of any type: nullptr when absent.
    const nlohmann::json* Optional(std::string_view member);
    // A required member of any type (nullptr when missing, which is reported).
    const nlohmann::json* Any(std::string_view member);
    // A required array or object (nullptr when missing or of another type).
    const nlohmann::json* Array(std::string_view member);
    const nlohmann::json* Object(std::string_view member);

    // A problem at this object, or at one of its members.
    void Error(std::string reason);
    void Error(std::string_view member, std::string reason);
    // Reports every member that was not read.
    void RejectUnknown();
    // A problem was recorded since this reader was made.
    bool Failed() const { return errors_.size() > errorsBefore_; }

private:
    const nlohmann::json* Find(std::string_view member);

    const nlohmann::json& object_;
    std::string path_;
    std::vector<LevelError>& errors_;
    size_t errorsBefore_;
    std::vector<std::string> read_;
};

// A short quotation of a JSON value for messages: "\"curve\"", "12", "an object".
std::string Quote(const nlohmann::json& value);

}  // namespace content
