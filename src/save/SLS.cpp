/*
 * Both calls look the SaveLoadSystem up afresh, so no pointer to it is cached here; only Data()
 * insists on one.
 */
#include "save/SLS.h"

#include <cassert>

#include "save/SaveLoadSystem.h"

SaveLoadData& SLS::Data() {
    SaveLoadSystem* system = SaveLoadSystem::Instance();
    assert(system && system->Data() &&
           "SLS::Data() needs a SaveLoadSystem that has woken: add one to the scene first");
    return *system->Data();
}

void SLS::Save() {
    if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->SaveData();
}
