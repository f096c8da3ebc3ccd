/*
 * Passes a cell's change to Save(), which may defer the write.
 */
#include "save/StoredValue.h"

#include "save/SaveLoadSystem.h"

void StoredValueBase::RequestSave() {
    if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->Save();
}
