/*
 * Runs the save-data component inside the test engine and checks what it leaves in the
 * preferences, the log and the old file's place. A launch adds the component and plays one frame,
 * in which it loads the stored record, falls back to the old file when there is none, and starts
 * empty when neither can be used. Records are made and opened with a separate reference cipher, so
 * a fault shared by the component's own encryption and decryption would still show. The
 * preferences outlive a relaunch, which lets one test play several runs.
 */
#include "data/UserDatas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/SaveCommand.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/data/McryptReference.h"
#include "tests/harness/Harness.h"

namespace {

using engine::PlayerPrefs;
using game::UserDatas;

constexpr const char* Empty = R"({"unlockedGunList":[]})";

class UserDatasTest : public gunsim::test::EngineTest {
  protected:
    // The data path is set after the base set-up and before any component exists, since the first
    // load looks for the old file there. Tests that relaunch set it again.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::setPersistentDataPath(dataDir());
    }
    void TearDown() override {
        engine::Application::Reset();
        EngineTest::TearDown();
    }

    // The save-data component as the game scene holds it, after its first frame.
    UserDatas* Launch() {
        auto* datas = engine::GameObject::Create("UserDatas")->AddComponent<UserDatas>();
        Frames(1);
        return datas;
    }
    std::string Stored() const { return PlayerPrefs::GetString("USER_DATAS"); }
    std::string FilePath() const { return dataDir().string() + "/gun.dat"; }
    // A record as earlier versions wrote it, made with the independent cipher.
    static std::string OldRecord(const std::string& json, const std::string& passPhrase = "plovert") {
        return reference::SealPadded(reference::Pkcs7(json), passPhrase, reference::Sequence(3, 32),
                                     reference::Sequence(200, 32));
    }
};

TEST_F(UserDatasTest, FirstRunStoresAnEmptyRecordOfOneBlock) {
    UserDatas* datas = Launch();
    EXPECT_TRUE(datas->UnlockedList().empty());
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, FilePath()));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
    // The JSON is 22 bytes, padded to one 32-byte block. With 32 bytes of salt and 32 of vector in
    // front that makes 96 bytes, or 128 characters of Base64.
    EXPECT_EQ(Stored().size(), 128u);
    EXPECT_EQ(reference::FromBase64(Stored()).size(), 96u);
    EXPECT_EQ(reference::Open(Stored(), "plovert"), Empty);
}

TEST_F(UserDatasTest, UnlocksAreSavedAtOnceAndReadBackAfterARelaunch) {
    UserDatas* datas = Launch();
    // The getter hands out a reference, so the new id goes straight into that list before the
    // setter is called with it.
    std::vector<std::string>& list = datas->UnlockedList();
    list.push_back("special_4");
    datas->setUnlockedList(list);
    const std::string saved = Stored();
    // One id makes the JSON 33 bytes, one over a block, so it pads to 64. With salt and vector
    // that is 128 bytes, or 172 characters of Base64.
    EXPECT_EQ(saved.size(), 172u);
    EXPECT_EQ(reference::Open(saved, "plovert"), R"({"unlockedGunList":["special_4"]})");

    Relaunch();
    engine::Application::setPersistentDataPath(dataDir());
    EXPECT_EQ(Launch()->UnlockedList(), std::vector<std::string>{"special_4"});
    // Loading writes the record back under a fresh salt and vector.
    EXPECT_NE(Stored(), saved);
    EXPECT_EQ(reference::Open(Stored(), "plovert"), R"({"unlockedGunList":["special_4"]})");
}

TEST_F(UserDatasTest, RecordsOfEarlierVersionsKeepDecrypting) {
    PlayerPrefs::SetString("USER_DATAS", OldRecord(R"({"unlockedGunList":["special_1","stun_2"]})"));
    EXPECT_EQ(Launch()->UnlockedList(), (std::vector<std::string>{"special_1", "stun_2"}));
    // A record in the store is enough: the missing old file is not reported, unlike on a first
    // run.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(UserDatasTest, TheOldFileIsReadWhenTheStoreHasNoRecord) {
    std::ofstream(FilePath()) << OldRecord(R"({"unlockedGunList":["special_3"]})");
    UserDatas* datas = Launch();
    EXPECT_EQ(datas->UnlockedList(), std::vector<std::string>{"special_3"});
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, FilePath()));
    // Loading from the file leaves the store without a record; the setter below writes the first
    // one, with the file's unlock carried over.
    EXPECT_FALSE(PlayerPrefs::HasKey("USER_DATAS"));

    std::vector<std::string>& list = datas->UnlockedList();
    list.push_back("special_5");
    datas->setUnlockedList(list);
    EXPECT_EQ(reference::Open(Stored(), "plovert"), R"({"unlockedGunList":["special_3","special_5"]})");
}

TEST_F(UserDatasTest, AnUnreadableOldFileStartsFresh) {
    std::ofstream(FilePath()) << "not a record";
    EXPECT_TRUE(Launch()->UnlockedList().empty());
    // Unlike a file that reads, a damaged one leads to an empty record being stored at once.
    EXPECT_EQ(reference::Open(Stored(), "plovert"), Empty);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
}

TEST_F(UserDatasTest, AnUnreadableRecordIsKeptAsideForSupportBeforeStartingFresh) {
    // Encrypted under a phrase the component does not use, so the text is well formed but cannot
    // be opened with the default one.
    const std::string foreign = OldRecord(R"({"unlockedGunList":["special_2"]})", "another phrase");
    PlayerPrefs::SetString("USER_DATAS", foreign);
    EXPECT_TRUE(Launch()->UnlockedList().empty());
    EXPECT_EQ(reference::Open(Stored(), "plovert"), Empty);
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATAS_UNREADABLE"), foreign);
    ASSERT_EQ(log().Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log().Count("USER_DATAS_UNREADABLE"), 1u);

    // Support recovers the unlocks with the tool.
    std::istringstream in(PlayerPrefs::GetString("USER_DATAS_UNREADABLE"));
    std::ostringstream out, err;
    EXPECT_EQ(game::RunSaveCommand({"decode", "--passphrase", "another phrase"}, in, out, err), 0);
    EXPECT_EQ(out.str(), std::string(R"({"unlockedGunList":["special_2"]})") + "\n");
}

// A record that decrypts but is not the record's JSON is kept aside like one that does not.
TEST_F(UserDatasTest, ARecordOfTheWrongShapeIsKeptAsideLikeAnUnreadableOne) {
    // All but the last are well-formed JSON of the wrong type, at the top or in the list's place.
    // The last holds a number too large for a double.
    for (const char* json : {"[]", R"("special_1")", "5", "null", R"({"unlockedGunList":"special_1"})",
                             R"({"unlockedGunList":[1e400]})"}) {
        SCOPED_TRACE(json);
        Relaunch();
        engine::Application::setPersistentDataPath(dataDir());
        log().Clear();
        // The copy set aside in the previous round is still in the preferences and would otherwise
        // be there before this round's launch.
        PlayerPrefs::DeleteKey("USER_DATAS_UNREADABLE");
        const std::string stored = OldRecord(json);
        PlayerPrefs::SetString("USER_DATAS", stored);
        EXPECT_TRUE(Launch()->UnlockedList().empty());
        EXPECT_EQ(reference::Open(Stored(), "plovert"), Empty);
        EXPECT_EQ(PlayerPrefs::GetString("USER_DATAS_UNREADABLE"), stored);
        EXPECT_EQ(log().Count("USER_DATAS_UNREADABLE"), 1u);
    }
}

// A flipped bit in the initialisation vector changes the first block and nothing else: the
// record still decrypts. An id no weapon has is told; one known id turned into another is not.
TEST_F(UserDatasTest, ARecordNamingAnUnknownWeaponIsKeptAsideAndTheKnownOnesKept) {
    const std::string json = R"({"unlockedGunList":["special_4","special_2"]})";
    struct Case {
        std::size_t at;  // the byte of the plain text the flip lands on
        // 'c' is 0x63, and 0x63 ^ 0x08 is 0x6b, 'k'; '4' is 0x34, and 0x34 ^ 0x01 is 0x35, '5'.
        std::uint8_t mask;
        std::vector<std::string> kept;
        bool keptAside;
    };
    // 'c' of the first "special" becomes 'k'; its '4' becomes '5'.
    for (const Case& c :
         {Case{24, 0x08, {"special_2"}, true}, Case{29, 0x01, {"special_5", "special_2"}, false}}) {
        SCOPED_TRACE(c.at);
        Relaunch();
        engine::Application::setPersistentDataPath(dataDir());
        PlayerPrefs::DeleteKey("USER_DATAS_UNREADABLE");
        log().Clear();
        reference::Bytes bytes = reference::FromBase64(OldRecord(json));
        // The first 32 bytes are the salt, so the vector starts at 32. In CBC mode the vector is
        // XORed into the first plain block, so a flip at 32 + 24 changes plain byte 24. Both
        // offsets are below 32 and stay inside that block.
        bytes[32 + c.at] ^= c.mask;
        const std::string stored = reference::Base64(bytes);
        PlayerPrefs::SetString("USER_DATAS", stored);

        EXPECT_EQ(Launch()->UnlockedList(), c.kept);
        EXPECT_EQ(PlayerPrefs::HasKey("USER_DATAS_UNREADABLE"), c.keptAside);
        // The second flip yields a catalogue id, so the changed list is accepted and there is no
        // copy to compare.
        if (!c.keptAside) continue;
        EXPECT_EQ(PlayerPrefs::GetString("USER_DATAS_UNREADABLE"), stored);
        EXPECT_TRUE(log().Find(R"(names weapons the catalogue does not know ("spekial_4"))"));
        EXPECT_EQ(reference::Open(Stored(), "plovert"), R"({"unlockedGunList":["special_2"]})");
    }
}

TEST_F(UserDatasTest, TheNewestUnreadableRecordsAreKeptNotJustTheLast) {
    std::vector<std::string> records;
    for (int i = 0; i < 4; ++i) {
        // No two phrases are alike and none is the default, so each launch meets a new unreadable
        // record.
        records.push_back(OldRecord("{}", "phrase " + std::to_string(i)));
        Relaunch();
        engine::Application::setPersistentDataPath(dataDir());
        PlayerPrefs::SetString("USER_DATAS", records.back());
        Launch();
    }
    // The newest takes the plain key and older ones move up a number. Three are kept, so after
    // four launches records[0] has dropped out.
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATAS_UNREADABLE"), records[3]);
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATAS_UNREADABLE_2"), records[2]);
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATAS_UNREADABLE_3"), records[1]);
    EXPECT_FALSE(PlayerPrefs::HasKey("USER_DATAS_UNREADABLE_4"));
}

TEST_F(UserDatasTest, ARecordWithoutTheListReadsEmptyAndIsWrittenWithIt) {
    // An object without the list counts as readable and empty, whereas a list of the wrong type is
    // set aside.
    PlayerPrefs::SetString("USER_DATAS", OldRecord("{}"));
    EXPECT_TRUE(Launch()->UnlockedList().empty());
    EXPECT_EQ(reference::Open(Stored(), "plovert"), Empty);
}

TEST_F(UserDatasTest, ThePassPhraseIsASettingOfTheComponent) {
    auto* datas = engine::GameObject::Create("UserDatas")->AddComponent<UserDatas>();
    // Set before the first frame, because that frame loads and writes the record with whatever
    // phrase the component then holds.
    datas->Passphase = "configured";
    Frames(1);
    EXPECT_EQ(reference::Open(Stored(), "configured"), Empty);
}

TEST_F(UserDatasTest, ReadingBeforeTheFirstFrameLoadsTheRecord) {
    PlayerPrefs::SetString("USER_DATAS", OldRecord(R"({"unlockedGunList":["special_1"]})"));
    auto* datas = engine::GameObject::Create("UserDatas")->AddComponent<UserDatas>();
    // No frame has run yet, so the getter itself has to load the record. The check after the frame
    // shows that start-up neither loses nor doubles the list.
    EXPECT_EQ(datas->UnlockedList(), std::vector<std::string>{"special_1"});
    Frames(1);
    EXPECT_EQ(datas->UnlockedList(), std::vector<std::string>{"special_1"});
}

}  // namespace
