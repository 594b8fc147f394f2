/*
 * Tests the application facade and the desktop services behind it: which links may open, how a
 * link reaches the opener program, how reachability is decided and where saved data goes.
 * Application keeps its services and settings in static state, so the fixture resets it after each
 * test. Facade tests install ScriptedServices and look at what it recorded, while link tests call
 * DesktopApplicationServices directly and read its warnings from a captured log. The data path
 * tests change the process environment and put it back before they end.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "platform/application/native/DesktopApplicationServices.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Records opened links and answers from a field. A test keeps its own shared pointer, so it can
// change the answer after the facade has taken the services.
class ScriptedServices : public ApplicationServices {
  public:
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    NetworkReachability internetReachability() override { return reachability; }
    std::string platform() const override { return "Scripted"; }

    std::vector<std::string> opened;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

class ApplicationTest : public testing::Test {
  protected:
    void SetUp() override { Log::AddSink(log); }
    void TearDown() override {
        Log::RemoveSink(log);
        // Drops installed services, overrides and settings, which would otherwise reach the next
        // test through the static facade.
        Application::Reset();
    }
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

TEST_F(ApplicationTest, OnlyWebAndStoreLinksOfPlainCharactersOpen) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme matches in any letter case, must be followed by "//" and needs something after
    // that. Spaces, control characters and non-ASCII bytes refuse the link. Shell characters such
    // as ; and $( are accepted, because the next test requires the link to be passed on as a
    // single argument.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.gunsim.toy", true},
        {"http://example.test", true},
        {"market://details?id=com.gunsim.toy", true},
        {"HTTPS://EXAMPLE.TEST/", true},
        {"HTTP://example.test", true},
        {"https://example.test/a;b$(id)`x`|&<>'\"", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.test", false},
        {"intent://details#Intent;end", false},
        {"https:example.test", false},
        {"https://", false},
        {"https://example.test/a b", false},
        {"https://example.test/\nrm -rf ~", false},
        {"https://example.test/\t", false},
        {"https://ex\xC3\xA4mple.test", false},
        {"example.test", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(DesktopApplicationServices::IsOpenableUrl(c.url), c.openable);
    }
}

TEST_F(ApplicationTest, LinkReachesTheOpenerAsOneUninterpretedArgument) {
    // This program ignores its arguments and succeeds, so OpenURL can really run without opening a
    // browser.
    DesktopApplicationServices services("/bin/true");
    const std::string url = "https://example.test/?q=1;touch${IFS}/tmp/x&r=$(id)`id`|cat";
    // The command is a list of arguments, not a line of text, so the link stays one element with
    // nothing quoted or expanded.
    EXPECT_EQ(services.OpenCommand(url), (std::vector<std::string>{"/bin/true", url}));
    EXPECT_TRUE(services.OpenCommand("file:///etc/passwd").empty());
    // An opener may also be given by bare name. Only the length is compared, so the test does not
    // depend on where the program is found.
    EXPECT_EQ(DesktopApplicationServices("true").OpenCommand(url).size(), 2u);
    services.OpenURL(url);
    // A link that was handed over leaves no log entry; refusals and a missing opener do, as the
    // next test shows.
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(ApplicationTest, OpenURLReportsRefusedLinksAndAMissingOpener) {
    DesktopApplicationServices missing("gunsim-no-such-opener");
    missing.OpenURL("file:///etc/passwd");
    missing.OpenURL("https://example.test");
    // One warning per call, and neither call throws.
    ASSERT_EQ(log->entries().size(), 2u);
    EXPECT_TRUE(log->HasLine(LogLevel::Warning,
                             "Application.OpenURL: refused \"file:///etc/passwd\": only http, "
                             "https and market links are opened"));
    EXPECT_TRUE(log->HasLine(LogLevel::Warning,
                             "Application.OpenURL: cannot open \"https://example.test\": "
                             "gunsim-no-such-opener is not installed"));
}

TEST_F(ApplicationTest, FacadeForwardsToServicesAndHoldsSettings) {
    auto services = std::make_shared<ScriptedServices>();
    Application::SetServices(services);
    Application::OpenURL("market://details?id=" + Application::identifier());
    EXPECT_EQ(services->opened, (std::vector<std::string>{"market://details?id=com.gunsim.toy"}));
    EXPECT_EQ(Application::platform(), "Scripted");
    // Compared with the build's macro instead of a literal, so a new version does not break the
    // test.
    EXPECT_EQ(Application::version(), GUNSIM_VERSION);

    EXPECT_FALSE(Application::quitRequested());
    // Quit merely records the request and returns; the process goes on and the flag can be asked
    // for later.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::setTargetFrameRate(120);
    Application::setSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::targetFrameRate(), 120);
    // NeverSleep is read back as the plain number -1.
    EXPECT_EQ(Application::sleepTimeout(), -1);

    Application::Reset();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    // Reset also lets go of the scripted services. The answer is then the real platform's, which
    // ties this test to Linux.
    EXPECT_EQ(Application::platform(), "Linux");
}

TEST_F(ApplicationTest, ReachabilityOverrideWinsUntilCleared) {
    auto services = std::make_shared<ScriptedServices>();
    Application::SetServices(services);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Application::SetReachabilityOverride(std::nullopt);
    // Changed after the override is cleared, so the result shows that the services are asked anew
    // and no earlier answer is kept.
    services->reachability = NetworkReachability::NotReachable;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, InterfacesDecideReachability) {
    // After the name, the flags tell whether the interface is up, has a carrier, is the loopback
    // and has an address, as the rows below show by switching them.
    const NetworkInterface loopback{"lo", true, true, true, true};
    const NetworkInterface ethernet{"eth0", true, true, false, true};
    // Same flags as ethernet, so the name alone makes this a carrier connection.
    const NetworkInterface mobile{"rmnet0", true, true, false, true};
    const NetworkInterface down{"wlan0", false, false, false, true};
    const NetworkInterface noCarrier{"wlan0", true, false, false, true};
    const NetworkInterface unaddressed{"eth1", true, true, false, false};
    struct Case {
        std::vector<NetworkInterface> interfaces;
        NetworkReachability expected;
    };
    // An interface counts when it is up, has a carrier and an address and is not the loopback.
    // With both kinds present the local network wins, even though the mobile one is listed first.
    const Case cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{loopback}, NetworkReachability::NotReachable},
        {{loopback, down, noCarrier, unaddressed}, NetworkReachability::NotReachable},
        {{loopback, ethernet}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {{mobile}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {{mobile, ethernet}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interfaces.size());
        EXPECT_EQ(ClassifyInterfaces(c.interfaces), c.expected);
    }
    // The machine always lists its loopback interface.
    auto machine = ListNetworkInterfaces();
    EXPECT_TRUE(std::any_of(machine.begin(), machine.end(),
                            [](const NetworkInterface& itf) { return itf.loopback; }));
}

TEST_F(ApplicationTest, DataPathDefaultsUnderTheUsersDataHomeAndIsCreated) {
    // The process id keeps test runs that share a temporary directory apart.
    fs::path home = fs::path(testing::TempDir()) / ("app-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied now, because the setenv call below may invalidate the pointer from getenv.
    std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    Application::Reset();
    EXPECT_EQ(Application::persistentDataPath(), home / "gunsim");
    // The directory was removed above, so its existence shows that it was created along the way.
    EXPECT_TRUE(fs::is_directory(home / "gunsim"));
    Application::setPersistentDataPath(home / "chosen");
    EXPECT_EQ(Application::persistentDataPath(), home / "chosen");
    EXPECT_TRUE(fs::is_directory(home / "chosen"));
    // An unset variable is put back as unset, not as empty.
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(home);
}

// Without a usable $HOME the data goes to the user's home from the password database, never
// under the directory the app happens to be started in.
TEST_F(ApplicationTest, AnUnsetOrEmptyHomeFallsBackToThePasswordDatabase) {
    // The result points to storage that later password lookups may overwrite, so the expected path
    // is built from it straight away.
    const passwd* user = ::getpwuid(::getuid());
    if (user == nullptr || user->pw_dir == nullptr || *user->pw_dir == '\0')
        GTEST_SKIP() << "this user has no home in the password database";
    const fs::path expected = fs::path(user->pw_dir) / ".local" / "share" / "gunsim";
    struct Saved {
        const char* name;
        // Empty optional means the variable was unset, which differs from being set to an empty
        // string.
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "", 1);
    EXPECT_EQ(Application::defaultPersistentDataPath(), expected);
    ::unsetenv("HOME");
    EXPECT_EQ(Application::defaultPersistentDataPath(), expected);
    ::setenv("HOME", "/somewhere/else", 1);
    // The three answers follow the environment with no Reset in between, so the default is worked
    // out at each call.
    EXPECT_EQ(Application::defaultPersistentDataPath(), fs::path("/somewhere/else/.local/share/gunsim"));
    for (const Saved& variable : saved) {
        if (variable.value) {
            ::setenv(variable.name, variable.value->c_str(), 1);
        } else {
            ::unsetenv(variable.name);
        }
    }
}

}  // namespace
}  // namespace engine
