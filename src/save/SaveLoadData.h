// SaveLoadData: everything the game keeps between runs, as one record of StoredValue cells,
// and its JSON text. The text is fixed: compact, members in declaration order, each cell an
// object with the single member "Value". A new record reads
//   {"Game":{"Level":{"Value":0},"Coins":{"Value":0},"TutorialShown":{"Value":false}},
//    "Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},
//    "TutorialData":{"Passed":{"Value":[]}}}
// (on one line). The record holds events, so it is not copyable: move it in a unique_ptr.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/StoredValue.h"

class GameData {
public:
    // The level number (0 on a first run), raised by 1 for each next level.
    StoredValue<int> Level;
    // The coin balance.
    StoredValue<int> Coins;
    // Kept in the stored text; the game does not use it.
    StoredValue<bool> TutorialShown;
};

class SettingsData {
public:
    // The sound switch of the settings panel; on by default.
    StoredValue<bool> SoundEnabled{true};
    // The vibration switch of the settings panel; on by default.
    StoredValue<bool> VibrationEnabled{true};
};

class TutorialData {
public:
    // Numbers of the tutorials passed. The tutorial appends in place and then calls
    // SLS::Save(), since an in-place edit is not a change of the cell.
    StoredValue<std::vector<int>> Passed;
};

class SaveLoadData;

// What reading a stored text gave.
struct SaveLoadReadResult {
    // The record; nullptr when the text is not a JSON object.
    std::unique_ptr<SaveLoadData> data;
    // Why `data` is nullptr; empty otherwise.
    std::string error;
    // Members present with the wrong type (e.g. "Game.Coins.Value" holding text), left at
    // their initial values; the record is still usable.
    std::vector<std::string> ignored;
    // Numbers outside their range (a level or a balance below 0), clamped to it:
    // "Game.Level.Value -1 (now 0)".
    std::vector<std::string> clamped;
};

class SaveLoadData {
public:
    // A new record with every initial value.
    SaveLoadData() = default;
    SaveLoadData(const SaveLoadData&) = delete;
    SaveLoadData& operator=(const SaveLoadData&) = delete;

    GameData Game;
    SettingsData Settings;
    ::TutorialData TutorialData;

    // The compact JSON text of the record.
    std::string ToJson() const;

    // Reads a stored text; never throws. A new record is built first and every member present
    // in the text replaces its initial value: missing members keep theirs, unknown members
    // are skipped, and numbers and switches go through SetValue (which may ask a save-load
    // system for a save). A member of the wrong type is skipped as if absent and named in
    // `ignored`; a level or a balance below 0 is read as 0 (noted in `clamped`). Text that is not a JSON
    // object, or that nests more than 64 deep, gives no record and an `error`.
    static SaveLoadReadResult FromJson(std::string_view text);
};
