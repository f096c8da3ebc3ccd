// SaveLoadSystem: owns the save record for the whole run and keeps it in the preferences
// store under "Data". Writes are debounced: the first change after a quiet spell is written
// at once, and changes during the following cool-down of `saveDelay` seconds are written
// together when it ends. A pending write is flushed when the application is paused or quits.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "save/SaveLoadData.h"

class SaveLoadSystem : public engine::Behaviour {
public:
    // The first SaveLoadSystem created (a destroyed one counts as none); nullptr before.
    // A later one reads its own copy of the record, which nothing uses.
    static SaveLoadSystem* Instance();

    // The record, read at creation; nullptr before Awake. Owned by this component.
    SaveLoadData* Data() const { return data_.get(); }

    // Length of the cool-down after each write, in seconds of game time (editor-set).
    float saveDelay = 1;
    // Seconds left of the current cool-down; above 0 while one runs. Every cool-down routine
    // that runs counts this same value down.
    float delay = 0;
    // A save was asked for during the cool-down and waits for its end.
    bool needSave = false;

    // Preferences key of the record.
    static constexpr const char* DataKey = "Data";
    // Preferences key (with "-2", "-3", ... when taken) where a stored record that cannot be
    // read is kept before the game starts from a new one.
    static constexpr const char* UnreadableKey = "Data.unreadable";

    // A save request (every real change of a cell makes one): written at once when no
    // cool-down runs, else at the end of the cool-down.
    void Save();
    // Writes the record now and starts a cool-down; nothing before the record is read.
    void SaveData();

    // Sets Instance, reads the record under "Data" and keeps this object across scene loads.
    void Awake() override;
    // Going to the background or quitting writes a pending save at once: the application
    // may be killed before the cool-down ends.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine SaveTimer();
    void WriteRecord();
    void FlushPending();
    void Load();
    // Stores `text` under a free UnreadableKey (or finds it already kept there) and returns
    // the key.
    std::string KeepAside(const std::string& text);

    std::unique_ptr<SaveLoadData> data_;
};
