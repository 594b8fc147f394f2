/*
 * Settles the plain keys one by one over the union of the three maps, then treats the save record
 * apart, decrypting both sides to join their lists. A record that is missing or fails to decode
 * becomes an empty optional, and which sides are empty decides whose text is kept or whether a new
 * one is encrypted.
 */
#include "data/StoredPrefsMerge.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "data/Security.h"
#include "data/UserDatas.h"

namespace game {
namespace {

using engine::PrefsFile;

// Gives absence as an empty optional, so that a removed key compares as different from any value.
std::optional<PrefsFile::Value> Find(const PrefsFile::Values& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

// The unlock list of the record under `key`, or nothing when there is none or it cannot be read.
std::optional<std::vector<std::string>> Unlocks(const PrefsFile::Values& values, const std::string& key,
                                                const std::string& passPhrase) {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    try {
        return UserDatas::UserData::FromText(Security::Decrypt(std::get<std::string>(it->second), passPhrase))
            .unlockedGunList;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

StoredPrefsMerge::Result StoredPrefsMerge::Merge(const PrefsFile::Values& base, const PrefsFile::Values& ours,
                                                 const PrefsFile::Values& stored, const std::string& recordKey,
                                                 const std::string& passPhrase) {
    Result result;
    std::set<std::string> keys;
    for (const auto* values : {&base, &ours, &stored})
        for (const auto& [key, value] : *values) keys.insert(key);
    for (const std::string& key : keys) {
        // Choosing one whole text, as for other keys, would lose the other side's unlocks.
        if (key == recordKey) continue;
        const std::optional<PrefsFile::Value> mine = Find(ours, key);
        // With base 1, ours 1 and stored 2 the result is 2. If ours lacks the key, the removal
        // counts as a change and the key goes, whatever is stored.
        const std::optional<PrefsFile::Value> chosen = mine != Find(base, key) ? mine : Find(stored, key);
        if (chosen) result.values.emplace(key, *chosen);
    }

    const auto mine = Unlocks(ours, recordKey, passPhrase);
    const auto theirs = Unlocks(stored, recordKey, passPhrase);
    if (!mine && !theirs) {
        // Neither record reads: this copy's text stays, as the record's own loading keeps it aside.
        if (auto text = Find(ours, recordKey)) result.values.emplace(recordKey, *text);
        else if (auto other = Find(stored, recordKey)) result.values.emplace(recordKey, *other);
        return result;
    }
    result.unlocked = mine.value_or(std::vector<std::string>{});
    for (const std::string& id : theirs.value_or(std::vector<std::string>{})) {
        // Ours [a, b] and stored [b, c] give [a, b, c] with c added; an id repeated in the stored
        // list is also caught here.
        if (std::find(result.unlocked.begin(), result.unlocked.end(), id) != result.unlocked.end()) continue;
        result.unlocked.push_back(id);
        result.added.push_back(id);
    }
    // Reusing the text avoids needless change, since each encryption takes a fresh salt and
    // vector.
    if (mine && result.added.empty()) {
        result.values.emplace(recordKey, *Find(ours, recordKey));
    } else if (!mine && theirs) {
        result.values.emplace(recordKey, *Find(stored, recordKey));
    } else {
        // Reached only when both records read and the stored one brought new ids.
        result.values.emplace(recordKey, Security::Encrypt(UserDatas::UserData{result.unlocked}.ToText(), passPhrase));
    }
    return result;
}

}  // namespace game
