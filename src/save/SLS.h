// SLS: the short way to the save record for the rest of the game.
#pragma once

#include "save/SaveLoadData.h"

class SLS {
public:
    // SaveLoadSystem::Instance()'s record. Needs a SaveLoadSystem that has woken (it reads the
    // record in Awake, before any Start of its scene).
    static SaveLoadData& Data();
    // Writes the record now (and starts a cool-down); for edits the cells cannot see, such as
    // appending to TutorialData.Passed. Does nothing without a SaveLoadSystem.
    static void Save();
};
