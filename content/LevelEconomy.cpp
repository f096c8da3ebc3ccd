/*
 * Adds up a level's figures from its definition, with no scene built, and lays them out as table
 * lines. EconomyOf sums the lengths into a walking time, flattens groups into one list, then uses
 * each object's kind name and values to find what it adds to the totals. EconomyHeader and
 * EconomyRow repeat the same column widths, so a change to one format needs the same change in the
 * other.
 */
#include "content/LevelEconomy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace content {

namespace {

// The stop wall is 1 deep at the finish's far end: the character stops at its near face.
constexpr float kStopWallDepth = 1.0f;

// A member that is absent or not a number gives the fallback, so a kind without it needs no
// special case.
int Int(const LevelObject& object, const char* member, int fallback) {
    const auto found = object.values.find(member);
    return found != object.values.end() && found->is_number() ? found->get<int>() : fallback;
}

float Float(const LevelObject& object, const char* member, float fallback) {
    const auto found = object.values.find(member);
    return found != object.values.end() && found->is_number() ? found->get<float>() : fallback;
}

bool Flag(const LevelObject& object, const char* member, bool fallback) {
    const auto found = object.values.find(member);
    return found != object.values.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// Rings one pass of a hazard can take.
int HazardTakes(const LevelObject& object) {
    const int damage = Int(object, "damage", 0);
    if (object.kind == "lava" && !Flag(object, "destroyAfterHit", true)) {
        // The first touch, then one burn per interval while the patch is underfoot.
        const float contact = Float(object, "length", 2) / kWalkSpeed;
        // The lower bound keeps a burnInterval of zero from dividing by zero.
        const float interval = std::max(Float(object, "burnInterval", 0.5f), 1e-3f);
        // Length 2 at speed 2 is 1 second of contact; with an interval of 0.5 that makes 1 + 2 = 3
        // burns, so damage 4 takes 12.
        return damage * (1 + static_cast<int>(std::floor(contact / interval)));
    }
    return damage;
}

}  // namespace

LevelEconomy EconomyOf(const LevelDefinition& level) {
    LevelEconomy economy;
    // The walk ends at the wall's near face; a finish shorter than the wall adds nothing rather
    // than a negative length.
    float walk = std::max(level.finish.length - kStopWallDepth, 0.0f);
    for (const TrackPiece& piece : level.track) walk += piece.length;
    economy.seconds = walk / kWalkSpeed;

    // Groups hold their members in place of the group itself.
    std::vector<const LevelObject*> objects;
    for (const LevelObject& object : level.objects) {
        objects.push_back(&object);
        // One level down is enough: the level reader refuses a group inside a group.
        for (const LevelObject& member : object.members) objects.push_back(&member);
    }
    for (const LevelObject* each : objects) {
        const LevelObject& object = *each;
        const std::string& kind = object.kind;
        if (kind == "ring") {
            economy.ringsAvailable += 1;
        } else if (kind == "giantRing") {
            economy.ringsAvailable += Int(object, "ringCount", 0) + 1;
        } else if (kind == "gate") {
            const int count = Int(object, "ringCount", 0);
            if (count > 0) economy.ringsAvailable += count;
            // Subtracting a negative count adds it: a gate of -5 raises the sum by 5.
            if (count < 0) economy.ringsHazardsTake -= count;
        } else if (kind == "multiplier") {
            economy.bestMultiplier = std::max(economy.bestMultiplier, Int(object, "value", 1));
        } else if (kind == "wall" && !Flag(object, "solid", false)) {
            const int limit = Int(object, "ringsLimit", 0);
            // The first wall sets the limit, and later ones can only lower it.
            economy.lowestWallLimit = std::min(economy.lowestWallLimit.value_or(limit), limit);
        } else if (object.values.contains("damage")) {
            economy.ringsHazardsTake += HazardTakes(object);
        }
    }
    return economy;
}

std::string EconomyHeader() {
    char line[160];
    std::snprintf(line, sizeof line, "%-28s %7s %6s %8s %6s %5s", "level", "seconds", "rings", "hazards",
                  "wall", "best");
    return line;
}

std::string EconomyRow(const std::string& name, const LevelEconomy& economy) {
    const std::string wall =
        economy.lowestWallLimit ? "MAX " + std::to_string(*economy.lowestWallLimit) : std::string("-");
    const std::string best = "x" + std::to_string(economy.bestMultiplier);
    char line[200];
    std::snprintf(line, sizeof line, "%-28s %7.1f %6d %8d %6s %5s", name.c_str(), economy.seconds,
                  economy.ringsAvailable, economy.ringsHazardsTake, wall.c_str(), best.c_str());
    return line;
}

}  // namespace content
