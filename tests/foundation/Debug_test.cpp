/*
 * Checks what a logging call writes to the engine log and to the debug panel: level, stamp, colour
 * and context name. The fixture pins the panel clock to 15:05:09, so whole lines can be compared,
 * and returns it to the device clock afterwards. Tests that read the panel build one first and
 * keep its text element. That text grows with each call, while the engine log can be cleared
 * between calls.
 */
#include "foundation/Debug.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/Common.h"
#include "kit/root/NotiManager.h"
#include "tests/foundation/DebugPanel.h"
#include "tests/harness/Harness.h"

namespace {

using engine::LogLevel;

class DebugTest : public gunsim::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AtTime(15, 5, 9);
    }
    void TearDown() override {
        // The clock is set through a static call and would otherwise stay fixed for the tests that
        // follow.
        game::Debug::SetPanelClock(game::Debug::PanelClock::Device());
        EngineTest::TearDown();
    }
    static void AtTime(int hour, int minute, int second) {
        std::tm moment{};
        moment.tm_hour = hour;
        moment.tm_min = minute;
        moment.tm_sec = second;
        // The lambda holds its own copy of moment, because the clock is read long after this
        // function has returned.
        game::Debug::SetPanelClock({[moment] { return moment; }, "AM", "PM"});
    }
    engine::Text* Panel() { return gunsim::test::MakeDebugPanel(); }
};

TEST_F(DebugTest, WithoutAPanelOnlyTheEngineLogReceivesTheLine) {
    // The test means something only if no panel is registered, so a leftover one stops it here.
    ASSERT_EQ(ZELK::NotiManager::Instant(), nullptr);
    game::Debug::LogWarning("careful");
    EXPECT_TRUE(log().HasLine(LogLevel::Warning, "careful"));
}

TEST_F(DebugTest, APanelWithoutATextElementDoesNotFailTheCaller) {
    engine::GameObject::Create("bare panel")->AddComponent<ZELK::NotiManager>();
    EXPECT_NO_THROW(game::Debug::LogError("still logged"));
    EXPECT_TRUE(log().HasLine(LogLevel::Error, "still logged"));
}

TEST_F(DebugTest, PanelLinesCarryTheirStampsAndColours) {
    engine::Text* panel = Panel();
    engine::GameObject* context = engine::GameObject::Create("Gun");
    struct Case {
        std::function<void()> call;
        LogLevel level;
        std::string line;
    };
    // Spacing is part of the expectation. The plain error has "3:05:09 PM", while the error with a
    // context and both warnings have a space after the hour's colon and another before the closing
    // tag.
    const Case cases[] = {
        {[] { game::Debug::Log("abc"); }, LogLevel::Info, "[3:05:09 PM] abc"},
        {[&] { game::Debug::Log("abc", context); }, LogLevel::Info, "[3:05:09 PM] abc"},
        {[] { game::Debug::LogError("abc"); }, LogLevel::Error, "<color=red>[3:05:09 PM] abc</color>"},
        {[&] { game::Debug::LogError("abc", context); }, LogLevel::Error,
         "<color=red>[3: 05:09 PM] abc </color>"},
        {[] { game::Debug::LogWarning("abc"); }, LogLevel::Warning,
         "<color=yellow>[3: 05:09 PM] abc </color>"},
        {[&] { game::Debug::LogWarning("abc", context); }, LogLevel::Warning,
         "<color=yellow>[3: 05:09 PM] abc </color>"},
    };
    std::string expected;
    for (const Case& c : cases) {
        log().Clear();
        c.call();
        // The panel keeps its earlier lines, each led by a newline, so the expected text is built
        // up over the cases. The log is cleared each round and must hold exactly one entry.
        expected += "\n" + c.line;
        EXPECT_EQ(panel->text, expected);
        ASSERT_EQ(log().entries().size(), 1u);
        EXPECT_EQ(log().entries()[0].level, c.level);
        // Stamp and colour belong to the panel; the engine log gets the bare message.
        EXPECT_EQ(log().entries()[0].message, "abc");
    }
    game::Debug::LogError("abc", context);
    EXPECT_EQ(log().entries().back().contextName, "Gun");
}

TEST_F(DebugTest, HoursFollowTheTwelveHourClockOfTheCulture) {
    engine::Text* panel = Panel();
    struct Case {
        int hour;
        std::string am, pm, line;
    };
    // Hour 0 reads as 12 in the morning, 12 stays 12 in the afternoon, and 23 becomes 23 - 12 =
    // 11. The hour has no leading zero, minutes and seconds have two digits, and the day-half
    // marks are used as given.
    const Case cases[] = {
        {0, "AM", "PM", "\n[12:05:09 AM] x"},
        {12, "AM", "PM", "\n[12:05:09 PM] x"},
        {9, "vorm.", "nachm.", "\n[9:05:09 vorm.] x"},
        {23, "a. m.", "p. m.", "\n[11:05:09 p. m.] x"},
    };
    for (const Case& c : cases) {
        std::tm moment{};
        moment.tm_hour = c.hour;
        moment.tm_min = 5;
        moment.tm_sec = 9;
        game::Debug::SetPanelClock({[moment] { return moment; }, c.am, c.pm});
        const std::string before = panel->text;
        game::Debug::Log("x");
        EXPECT_EQ(panel->text, before + c.line);
    }
}

TEST_F(DebugTest, MessagesAreWrittenAsTheirText) {
    engine::Text* panel = Panel();
    game::Debug::Log(42);
    game::Debug::Log(Common::to_string(Common::GamePhase::AmmoOut));
    EXPECT_EQ(panel->text, "\n[3:05:09 PM] 42\n[3:05:09 PM] AmmoOut");
    // A null C string is refused with an exception instead of being written as an empty line.
    EXPECT_THROW(game::Debug::Log(static_cast<const char*>(nullptr)), std::invalid_argument);
}

}  // namespace
