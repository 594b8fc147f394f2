#pragma once
// StoredPrefsMerge: brings together the settings store's file as this copy of the app would
// write it and the one another copy (a second browser tab) wrote since this copy last read or
// wrote it, so that neither copy's changes are lost. A key this copy changed since then keeps
// its value; every other key takes the stored one (a key the other copy removed goes). The
// save record's unlock lists are joined (unlocks only grow): this copy's ids in their order,
// then those only the stored record has. A record that cannot be read gives nothing to the
// join, and the readable one is kept.
#include <string>
#include <vector>

#include "engine/prefs/PrefsFile.h"

namespace game {

class StoredPrefsMerge {
  public:
    struct Result {
        engine::PrefsFile::Values values;
        // The joined unlock list, as the record under the record's key now holds it.
        std::vector<std::string> unlocked;
        // The ids the stored record added to this copy's list.
        std::vector<std::string> added;
    };

    // `base`: the file as this copy last read or wrote it; `ours`: as it would write it now;
    // `stored`: as the other copy left it. `recordKey` names the save record, kept encrypted
    // under `passPhrase`.
    static Result Merge(const engine::PrefsFile::Values& base, const engine::PrefsFile::Values& ours,
                        const engine::PrefsFile::Values& stored, const std::string& recordKey,
                        const std::string& passPhrase);
};

}  // namespace game
