#pragma once
// SavedProgress: whether stored settings hold anything the person did: a weapon unlocked, a
// language chosen, a sound, vibration, flash or shake setting turned off, the app rated, or a
// save record kept aside because it could not be read. What every launch writes by itself
// (the launch count, a fresh empty record) is not the person's doing. The settings store asks
// this before it takes back a copy it had moved aside.
#include "engine/prefs/PrefsFile.h"

namespace game {

class SavedProgress {
  public:
    static bool HoldsProgress(const engine::PrefsFile::Values& values);
};

}  // namespace game
