/*
 * Checks a three-way merge of the preferences: what both copies started from, what this copy holds
 * now and what the store holds now. Plain settings go in as values and the unlock record as
 * encrypted text, so the helpers encrypt the lists going in and decrypt the merged record before
 * comparing. Settings follow whichever side changed them since the start, while the unlock lists
 * are joined.
 */
#include "data/StoredPrefsMerge.h"

#include <gtest/gtest.h>

#include "data/Security.h"
#include "data/UserDatas.h"

namespace {

using engine::PrefsFile;
using game::StoredPrefsMerge;
using game::UserDatas;

constexpr const char* Key = "USER_DATAS";
const std::string Pass = UserDatas::DefaultPassphase;

std::string Record(std::vector<std::string> unlocked) {
    return game::Security::Encrypt(UserDatas::UserData{std::move(unlocked)}.ToText(), Pass);
}

// A missing key or a value that is not a string throws here, so a merge that loses the record
// fails the test.
std::vector<std::string> UnlocksOf(const PrefsFile::Values& values) {
    return UserDatas::UserData::FromText(game::Security::Decrypt(std::get<std::string>(values.at(Key)), Pass))
        .unlockedGunList;
}

// Two tabs: this one changed a setting while the other unlocked a weapon with an ad, changed
// the language and turned vibration back to its default (its key removed).
TEST(StoredPrefsMergeTest, EachCopyKeepsWhatItChangedAndUnlocksOnlyGrow) {
    const std::string base_record = Record({"special_4"});
    // Each setting is compared with this starting point: "vibrate" is 0 here and in `ours` but
    // gone from `stored`, which marks it as removed by the other copy.
    const PrefsFile::Values base{{Key, base_record}, {"sound", 1}, {"LAN", std::string("EN")}, {"vibrate", 0}};
    const PrefsFile::Values ours{{Key, Record({"special_4", "special_6"})}, {"sound", 0},
                                 {"LAN", std::string("EN")}, {"vibrate", 0}, {"volume", 0.5f}};
    const PrefsFile::Values stored{{Key, Record({"special_4", "special_5"})}, {"sound", 1},
                                   {"LAN", std::string("HI")}};

    const StoredPrefsMerge::Result merged = StoredPrefsMerge::Merge(base, ours, stored, Key, Pass);

    EXPECT_EQ(std::get<int>(merged.values.at("sound")), 0) << "this copy's change stays";
    EXPECT_EQ(std::get<float>(merged.values.at("volume")), 0.5f) << "a key this copy added stays";
    EXPECT_EQ(std::get<std::string>(merged.values.at("LAN")), "HI") << "the other copy's change comes in";
    EXPECT_FALSE(merged.values.contains("vibrate")) << "a key the other copy removed goes";
    // This copy's order comes first and the other's new ids follow: 4, 6 joined with 4, 5 gives 4,
    // 6, 5.
    const std::vector<std::string> all{"special_4", "special_6", "special_5"};
    EXPECT_EQ(merged.unlocked, all);
    EXPECT_EQ(merged.added, std::vector<std::string>{"special_5"});
    EXPECT_EQ(UnlocksOf(merged.values), all);
}

TEST(StoredPrefsMergeTest, AnUnreadableRecordGivesNothingAndTheReadableOneIsKept) {
    const std::string good = Record({"special_5"});
    struct Case {
        const char* what;
        PrefsFile::Values ours, stored;
        std::vector<std::string> unlocked;
        std::string kept;
    };
    // `kept` is compared as encrypted text, so the surviving record must come through unchanged.
    // When neither reads, this copy's text stays.
    const std::vector<Case> cases{
        {"the stored record is damaged", {{Key, good}}, {{Key, std::string("not a record")}}, {"special_5"}, good},
        {"this copy has no record yet", {}, {{Key, good}}, {"special_5"}, good},
        {"neither reads", {{Key, std::string("ours")}}, {{Key, std::string("theirs")}}, {}, "ours"},
    };
    for (const Case& c : cases) {
        const StoredPrefsMerge::Result merged = StoredPrefsMerge::Merge({}, c.ours, c.stored, Key, Pass);
        EXPECT_EQ(merged.unlocked, c.unlocked) << c.what;
        EXPECT_EQ(std::get<std::string>(merged.values.at(Key)), c.kept) << c.what;
    }
}

}  // namespace
