// A disk that fills during a session: the person is told in their language, the app keeps
// trying, and what never reached the disk is named at the end with its own exit status.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SaveStatus.h"
#include "engine/ui/Text.h"
#include "tests/app/AppDriver.h"

namespace {

namespace fs = std::filesystem;

// The real file calls, refusing writes for space while `full` is set.
class FillingDisk : public engine::PrefsDisk {
  public:
    void Replace(const fs::path& path, std::string_view text) override {
        if (full)
            throw Failure("cannot write " + path.string() + ".tmp-XXXXXX: No space left on device", ENOSPC);
        PrefsDisk::Replace(path, text);
    }
    bool full = false;
};

class FullDiskTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::PlayerPrefs::UseDisk(disk); }
    void TearDown() override { engine::PlayerPrefs::UseDisk(nullptr); }

    // The notice's message while it is shown, or nothing.
    static std::optional<std::string> Notice() {
        engine::GameObject* holder = engine::GameObject::Find("_saveNotice");
        engine::GameObject* card = holder ? holder->FindChild("card") : nullptr;
        if (!card || !card->activeInHierarchy()) return std::nullopt;
        return card->GetComponentInChildren<engine::Text>()->text;
    }

    std::shared_ptr<FillingDisk> disk = std::make_shared<FillingDisk>();
    gunsim::test::AppDriver app;
};

TEST_F(FullDiskTest, ThePersonIsToldInTheirLanguageUntilTheSettingsAreWritten) {
    app.Launch();
    app.SitThroughStartUp();
    EXPECT_EQ(Notice(), std::nullopt);
    disk->full = true;
    app.Play("click language_SP\nwait 0.2\nclick confirmButton\nwait 1");
    EXPECT_EQ(Notice(), "Tu progreso no se puede guardar: el almacenamiento está lleno");

    // Space comes back: the next try writes the language and the notice goes.
    disk->full = false;
    EXPECT_GE(app.WaitFor([] { return !Notice(); }, engine::PlayerPrefs::kRetrySeconds + 1), 0);
    const auto stored = nlohmann::json::parse(gunsim::test::ReadWholeFile(app.dataDir() / "prefs.json"));
    EXPECT_EQ(stored["LAN"], nlohmann::json({{"int", 3}})) << "Spanish, the fourth language";
    EXPECT_EQ(app.session().End(), 0);
}

TEST_F(FullDiskTest, ASessionThatEndsUnsavedSaysWhatWasLostAndEndsWithStatusThree) {
    app.Launch();
    app.SitThroughStartUp();
    disk->full = true;
    app.Play("click language_EN\nwait 0.2\nclick confirmButton\nwait 1");
    EXPECT_EQ(Notice(), "Your progress can't be saved: storage is full");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.session().End(), hosts::AppSession::kNotSavedStatus);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("gunsim: the settings could not be written to"), std::string::npos) << said;
    EXPECT_NE(said.find("not saved: LAN"), std::string::npos) << said;
    EXPECT_EQ(engine::SaveStatus::Current(), engine::SaveStatus::Problem::None);
}

}  // namespace
