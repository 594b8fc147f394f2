// FireBaseManager's analytics side: events held until the remote values are active, the
// cleaning of names and values, the ad events and the attribution events.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/World.h"
#include "tests/remote/FireBaseTest.h"

namespace {

using platform::AnalyticsParameter;
using platform::FakeAnalyticsService;
using ZELK::AD_STATE;
using ZELK::AD_TYPE;
using ZELK::FireBaseManager;

using Event = FakeAnalyticsService::Event;

// After ActivateNothing, events logged on the main thread show up in the fake at once. Events
// logged before it, or from another thread, need frames to run first.
class AnalyticsEvents : public gunsim::test::FireBaseTest {
  protected:
    // An empty value table is enough, because events wait for the activation itself and not for a
    // particular key.
    void ActivateNothing() { Activate({}); }
    // Reads the fixture's own fake. A test that provides another analytics service has to ask that
    // one instead.
    std::vector<Event> events() const { return analytics->events(); }
};

TEST_F(AnalyticsEvents, EventIsHeldUntilActivationThenLoggedParameterByParameterAndSent) {
    manager->LogEventWithParameterAsync(
        "select_weapon", FireBaseManager::EventParams{{"id gun", "Pistol 9 (gold)"}, {"count", 3}});
    // Five seconds of frames without activation: the event must be neither sent nor logged, since
    // its log lines belong to the sending.
    RunFor(5.0);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(log().Count("[Brasq3rdLib]==> LogEvent "), 0u);

    ActivateNothing();
    RunFor(1.0);
    ASSERT_EQ(events().size(), 1u);
    // Keys and values are both cleaned: "id gun" becomes "id_gun", and "Pistol 9 (gold)" loses its
    // brackets and gets underscores for its blanks. The integer 3 is sent as the text "3".
    EXPECT_EQ(events()[0], (Event{"select_weapon", {{"id_gun", "Pistol_9_gold"}, {"count", "3"}}}));
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Info,
                      "[Brasq3rdLib]==> LogEvent select_weapon- Key = id_gun -  Value =Pistol_9_gold <=="));
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info,
                              "[Brasq3rdLib]==> LogEvent select_weapon- Key = count -  Value =3 <=="));
    EXPECT_EQ(log().Count("[Brasq3rdLib]==> LogEvent select_weapon- Key = "), 2u);
}

TEST_F(AnalyticsEvents, CheckerKeepsOnlyLettersDigitsAndUnderscorePlusMinus) {
    // A blank turns into an underscore, while other characters outside the kept set vanish without
    // a replacement. The tab is therefore dropped and not treated as a blank, and the two bytes of
    // the accented letter both go, leaving "caf".
    const std::pair<const char*, const char*> cases[] = {
        {"gameplay start", "gameplay_start"},
        {"a/b", "ab"},
        {"Pistol 9 (gold)", "Pistol_9_gold"},
        {"+-_", "+-_"},
        {"caf\xc3\xa9", "caf"},
        {"tab\there", "tabhere"},
    };
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(FireBaseManager::Checker(text), cleaned) << text;
}

TEST_F(AnalyticsEvents, ClickIdentifiersJoinTheirPartsAndLeaveOutEmptyOnes) {
    ActivateNothing();
    const struct {
        std::string name, screen;
        // Level -1 means no level and adds no part, while 0 is a real level and gives
        // "btn_gameplay_hold_0". Custom text made only of blanks is left out like empty text, so
        // no stray underscores end up at the end of the identifier.
        int level;
        std::string custom, expected;
    } cases[] = {
        {"btn_gameplay", "back", -1, "", "btn_gameplay_back"},
        {"btn_gameplay", "hold", 3, "x", "btn_gameplay_hold_3_x"},
        {"btn_gameplay", "hold", 0, "   ", "btn_gameplay_hold_0"},
        {"btn_cnt", "10", -1, "", "btn_cnt_10"},
        {"btn gameplay", "set ting", -1, "a/b", "btn_gameplay_set_ting_ab"},
    };
    for (const auto& c : cases)
        manager->LogClickBtnEvent(c.name, c.screen, c.level, c.custom);
    // Joined in the same way, but reported under an event name of its own.
    manager->LogClickRewardBtnEvent("special_4", "list", 3, "x");

    const auto sent = events();
    // Five clicks and one reward click make six events. The count is asserted first because the
    // loop indexes into the list.
    ASSERT_EQ(sent.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sent[i], (Event{"btn_click", {{"id_click", cases[i].expected}}}));
    }
    EXPECT_EQ(sent.back(), (Event{"reward_ad_on_click", {{"id_click", "special_4_list_3_x"}}}));
}

// The steps share one manager, so their order matters. The first word stays "open" up to and
// including the first show, which is why the second step reads "ad_open_show_resume" and the third
// starts with "ad_resume". The word after "show" comes from adTypeShow: the fourth step sets it to
// open, and the failed show puts it back to resume, as the fifth step proves.
TEST_F(AnalyticsEvents, AppOpenEventsReportOpenUntilTheFirstShowThenResume) {
    ActivateNothing();
    const struct {
        // Without a value, adTypeShow keeps what the previous step left in it.
        std::optional<AD_TYPE> setShowTo;
        AD_STATE state;
        const char* expected;
    } steps[] = {
        {std::nullopt, AD_STATE::load, "ad_open_load"},
        {std::nullopt, AD_STATE::show, "ad_open_show_resume"},
        {std::nullopt, AD_STATE::load_done, "ad_resume_load_done"},
        {AD_TYPE::open, AD_STATE::show_fail, "ad_resume_show_open_fail"},
        {std::nullopt, AD_STATE::show_fail, "ad_resume_show_resume_fail"},
    };
    for (const auto& step : steps) {
        if (step.setShowTo) manager->adTypeShow = *step.setShowTo;
        manager->LogADResumeEvent(step.state, "HouseAds");
    }
    const auto sent = events();
    ASSERT_EQ(sent.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(sent[i],
                  (Event{"ad_event", {{"ad_load_stats", steps[i].expected}, {"ad_source", "HouseAds"}}}));
    }
}

TEST_F(AnalyticsEvents, StartUpAppOpenAdAskedAsOpenIsReportedAsShowOpen) {
    ActivateNothing();
    manager->adTypeShow = AD_TYPE::open;
    manager->LogADResumeEvent(AD_STATE::load_done, "");
    EXPECT_EQ(manager->adTypeShow, AD_TYPE::open) << "only a show or a failed show changes the bookkeeping";
    manager->LogADResumeEvent(AD_STATE::show, "");
    EXPECT_EQ(manager->adTypeShow, AD_TYPE::resume);
    ASSERT_EQ(events().size(), 2u);
    // Both words are "open": no show came before this one, and the text uses the type as it stood
    // before the show reset it to resume.
    EXPECT_EQ(events()[1].parameters[0], (AnalyticsParameter{"ad_load_stats", "ad_open_show_open"}));
}

TEST_F(AnalyticsEvents, AdEventsNameTypeAndStateAndSendAnEmptyNetworkAsEmpty) {
    ActivateNothing();
    manager->LogADEvent(AD_TYPE::inter, AD_STATE::load_done, "");
    manager->LogEventClickAds(AD_TYPE::banner, "Google AdMob");
    ASSERT_EQ(events().size(), 2u);
    // An empty network name is still sent as a parameter with empty text, unlike an absent value,
    // which is dropped.
    EXPECT_EQ(events()[0], (Event{"ad_event", {{"ad_load_stats", "ad_inter_load_done"}, {"ad_source", ""}}}));
    EXPECT_EQ(events()[1],
              (Event{"ad_event", {{"ad_load_stats", "ad_banner_click"}, {"ad_source", "Google_AdMob"}}}));
}

TEST_F(AnalyticsEvents, OneParameterAndLevelEvents) {
    ActivateNothing();
    manager->setAdjsutLevelAchived("lvl42x");
    // An event logged by name alone is sent with the parameter "value" set to "1", and its log
    // line has no key part.
    manager->LogEventWithOneParam("tutorial_done");
    // Two level events follow, yet attribution ends up with a single event carrying the token set
    // above.
    manager->LogEventLevel(3, ZELK::LEVEL_STATE_EVENT::fail_level);
    manager->LogEventLevel(4, ZELK::LEVEL_STATE_EVENT::win_level);

    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> LogEvent tutorial_done <=="));
    EXPECT_EQ(events(), (std::vector<Event>{{"tutorial_done", {{"value", "1"}}},
                                            {"fail_level", {{"id_level", "3"}}},
                                            {"win_level", {{"id_level", "4"}}}}));
    EXPECT_EQ(attribution->events(),
              std::vector<platform::AttributionEvent>{platform::AttributionEvent("lvl42x")});
}

TEST_F(AnalyticsEvents, AdValueGoesToAttributionOnlyWithAToken) {
    // Nothing is activated in this test, since attribution does not wait for the remote values. An
    // amount reported without a token is dropped and not kept for later: once the token is set,
    // only 0.0031 arrives.
    manager->LogAdValueAdjust(0.25);
    EXPECT_TRUE(attribution->events().empty());

    manager->setAdValue("adv7q1");
    manager->LogAdValueAdjust(0.0031);
    platform::AttributionEvent expected("adv7q1");
    expected.setRevenue(0.0031, "USD");
    EXPECT_EQ(attribution->events(), std::vector<platform::AttributionEvent>{expected});
    EXPECT_EQ(log().Count("adv7q1"), 0u) << "tokens stay out of the log";
}

TEST_F(AnalyticsEvents, CopyOfATemplateKeepsTheTokens) {
    auto original = engine::GameObject::CreateDetached("kit");
    original->AddComponent<FireBaseManager>()->setAdValue("adv7q1");
    // Only the copy reports a value, so the token seen below must have been carried over by
    // Instantiate.
    engine::GameObject* copy = engine::Instantiate(original.get());
    copy->GetComponent<FireBaseManager>()->LogAdValueAdjust(0.5);
    ASSERT_EQ(attribution->events().size(), 1u);
    EXPECT_EQ(attribution->events()[0].token, "adv7q1");
}

TEST_F(AnalyticsEvents, EmptyOrAbsentTablesAndAbsentValuesAreDroppedWithoutALine) {
    ActivateNothing();
    // Counted after the activation, so lines logged during start-up do not blur the comparison.
    const std::size_t linesBefore = log().entries().size();
    manager->LogEventWithParameterAsync("empty", FireBaseManager::EventParams{});
    manager->LogEventWithParameterAsync("absent", std::nullopt);
    // The only parameter has no value. With it dropped nothing is left to send, so the event goes
    // too.
    manager->LogEventWithParameterAsync("no_value", FireBaseManager::EventParams{{"id", std::any()}});
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(log().entries().size(), linesBefore);
}

// Notes the thread each event was sent from.
class ThreadNotingAnalytics : public FakeAnalyticsService {
  public:
    // Notes the thread first and then passes the event on to the fake, so senders and events()
    // line up entry by entry.
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        senders.push_back(std::this_thread::get_id());
        FakeAnalyticsService::LogEvent(name, parameters);
    }
    std::vector<std::thread::id> senders;
};

TEST_F(AnalyticsEvents, EventsLoggedFromAnotherThreadAreSentFromTheMainThread) {
    auto noting = std::make_shared<ThreadNotingAnalytics>();
    platform::Services::Provide<platform::AnalyticsService>(noting);
    // Joining inside the helper finishes the worker's call before the test goes on. That fixes the
    // order of the two events and keeps the captured references valid.
    auto logFromWorker = [this](const char* id) {
        std::thread worker([&] {
            manager->LogEventWithParameterAsync("btn_click", FireBaseManager::EventParams{{"id_click", id}});
        });
        worker.join();
    };
    logFromWorker("before");
    Frames(1);
    ActivateNothing();
    logFromWorker("after");
    // Even with the values active, an event from a worker waits for the main loop. Both events are
    // still unsent here and go out once frames run.
    EXPECT_TRUE(noting->events().empty());
    RunFor(1.0);
    ASSERT_EQ(noting->events().size(), 2u);
    EXPECT_EQ(noting->senders, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

TEST_F(AnalyticsEvents, OfflineRunDropsEveryEventWithItsOwnTimeOutLine) {
    // The dependency check succeeds but the fetch fails, so no activation follows and the events
    // below can only run into their time-out.
    StartWith(platform::DependencyStatus::Available);
    platform::ConfigInfo offline;
    offline.lastFetchFailureReason = platform::FetchFailureReason::Error;
    remote->CompleteFetch(platform::TaskOutcome::Faulted, offline);

    manager->LogClickBtnEvent("btn_gameplay", "back");
    RunFor(10.0, 10);
    manager->LogEventWithParameterAsync("screen_view_data",
                                        FireBaseManager::EventParams{{"id_screen", "lobby_start"}});
    const std::string clickTimeOut =
        "[Brasq3rdLib]==>Logevent btn_click fail, becuz time out! Check your network please!<==";
    const std::string screenTimeOut =
        "[Brasq3rdLib]==>Logevent screen_view_data fail, becuz time out! Check your network please!<==";

    // Each event has its own clock. This brings the click to 10 + 349.9 = 359.9 s, still waiting.
    // The next 0.2 s take it to 360.1 s, past its limit, while the screen event stands at 350.1 s.
    // The last 10 s bring that one to 360.1 s as well.
    RunFor(349.9, 10);
    EXPECT_EQ(log().Count(clickTimeOut), 0u);
    RunFor(0.2, 10);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, clickTimeOut));
    EXPECT_EQ(log().Count(screenTimeOut), 0u);
    RunFor(10.0, 10);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, screenTimeOut));
    EXPECT_TRUE(events().empty());
}

}  // namespace
