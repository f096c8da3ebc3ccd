// A level's economy at a glance, read from its definition alone: how long it takes to walk,
// how many rings it hands out, how many its hazards can take, and what its finish is worth.
// The level check prints these for every level (see content/levels/README.md).
#pragma once

#include <optional>
#include <string>

#include "content/LevelFile.h"

namespace content {

// The character's walking speed, in world units per second.
inline constexpr float kWalkSpeed = 2.0f;

struct LevelEconomy {
    // Seconds of walking from the start to the stop wall along the track's centre line.
    float seconds = 0;
    // Rings there are to take: ring pickups, giant rings (ringCount + 1 each) and positive
    // gates. Gates side by side all count, so this is what a player could take at most.
    int ringsAvailable = 0;
    // Rings the hazards can take: the damage of every obstacle (a lava patch that stays burns
    // once per burnInterval while it is crossed down the middle) and the amounts of negative
    // gates. Glass walls are not in it: they take what is above their limit.
    int ringsHazardsTake = 0;
    // The lowest limit of a glass wall, when there is one.
    std::optional<int> lowestWallLimit;
    // The highest multiplier zone (1 without any).
    int bestMultiplier = 1;
};

LevelEconomy EconomyOf(const LevelDefinition& level);

// The economy table's header and one row ("name  seconds  rings  hazards  wall  best").
std::string EconomyHeader();
std::string EconomyRow(const std::string& name, const LevelEconomy& economy);

}  // namespace content
