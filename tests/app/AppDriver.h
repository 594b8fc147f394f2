#pragma once
// AppDriver: one data directory and the app launched on it, in this process, with the real
// local platform services; scripts are played through the same runner the headless host uses.
// Launch twice on one driver and it is a second app launch on the same device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "hosts/session/AppSession.h"
#include "hosts/session/LocalServices.h"
#include "hosts/session/Script.h"
#include "hosts/session/ScriptRunner.h"
#include "platform/Services.h"
#include "platform/admediation/LocalAdOverlay.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {

class AppDriver {
  public:
    AppDriver() = default;
    ~AppDriver() { Quit(); }
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    void Launch(hosts::ScriptRunner::Screenshot screenshot = {}) {
        hosts::HostOptions options;
        options.headless = true;
        options.dataDir = _dir.path();
        _session = std::make_unique<hosts::AppSession>(options);
        _runner = std::make_unique<hosts::ScriptRunner>(
            *_session, [this](std::string_view text) { _out << text; }, std::move(screenshot));
    }

    // Ends the session and forgets every service and app-wide setting, as a process exit would.
    void Quit() {
        if (_session && ::testing::Test::HasFailure()) PrintLogTail();
        _runner.reset();
        _session.reset();
        platform::Services::Reset();
        engine::Application::Reset();
    }

    // Plays script lines ("wait 1\nclick settingButton"); throws hosts::ScriptError.
    void Play(const std::string& lines) { _runner->Run(hosts::Script::Parse(lines)); }

    // Plays a shipped session file of scripts/sessions, by its name ("first-run-tour").
    void PlaySession(const std::string& name) {
        Play(TextOf(std::filesystem::path(GUNSIM_SOURCE_ASSETS).parent_path() / "scripts/sessions" /
                    (name + ".txt")));
    }

    // Everything the app wrote to log.txt so far.
    std::string Log() const { return TextOf(_dir.path() / "log.txt"); }

    // Advances time in steps of 0.1 s until `done` holds or `limit` seconds have passed;
    // answers the seconds it took, or a negative number when it never held.
    double WaitFor(const std::function<bool()>& done, double limit) {
        for (double waited = 0; waited <= limit; waited += kStep) {
            if (done()) return waited;
            _session->Advance(kStep);
        }
        return -1;
    }

    // Waits for the full-screen ad shown now to offer its close control, and closes it.
    void CloseShownAd() {
        ASSERT_GE(WaitFor(CloseOffered, 30), 0) << "the full-screen ad never offered its close control";
        Play("ad-close\nwait 0.2");
    }

    // Sits through the start-up as a person does: answers the simulated seconds until the
    // loading screen closed (negative: it never did), then closes the app-open ad that follows
    // once it lets itself be closed.
    double SitThroughStartUp() {
        double loading = WaitFor([] { return !Shown("_loadingPopUp"); }, 40);
        WaitFor(CloseOffered, 10);
        if (hosts::ShownFullScreenAd()) CloseShownAd();
        return loading;
    }

    // Taps a control, then closes the interstitial the tap may have brought up.
    void Tap(const std::string& name) {
        Play("click " + name + "\nwait 0.2");
        if (hosts::ShownFullScreenAd()) CloseShownAd();
    }

    // Whether a tap at the centre of the named object reaches that object (or a part of it),
    // as it does not while a list keeps it scrolled out of its viewport.
    static bool TapReaches(const std::string& name) {
        engine::GameObject* target = engine::GameObject::Find(name);
        if (!target) return false;
        auto centre = engine::Layout::ScreenRect(*target->transform()).Centre();
        auto hits = engine::Engine::Current().Service<engine::EventSystem>().RaycastAll(centre);
        if (hits.empty()) return false;
        for (engine::Transform* at = hits.front().gameObject->transform(); at; at = at->parent()) {
            if (at->gameObject() == target) return true;
        }
        return false;
    }

    // Drags the list up, as a thumb would that looks for an entry: it rests before it lifts, so
    // the list does not coast on past the entry.
    void ScrollIntoView(const std::string& name) {
        for (int drag = 0; drag < 8 && !TapReaches(name); ++drag) {
            Play("press 270 800\nmove 270 700\nmove 270 550\nmove 270 400\nmove 270 300\nhold 0.5\nrelease\nwait 1");
        }
        ASSERT_TRUE(TapReaches(name)) << name << " cannot be scrolled into view";
    }

    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    static bool CloseOffered() {
        platform::LocalAdOverlay* ad = hosts::ShownFullScreenAd();
        return ad && ad->closeControl() && ad->closeControl()->gameObject()->activeInHierarchy();
    }

    hosts::AppSession& session() { return *_session; }
    const std::filesystem::path& dataDir() const { return _dir.path(); }

    // Every line of analytics.jsonl, in the order logged.
    std::vector<nlohmann::json> AnalyticsEvents() const {
        std::vector<nlohmann::json> events;
        std::ifstream file(_dir.path() / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

  private:
    static constexpr double kStep = 0.1;

    static std::string TextOf(const std::filesystem::path& file) {
        std::ifstream in(file);
        EXPECT_TRUE(in.is_open()) << file;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // What the app logged last, to tell why a check failed.
    void PrintLogTail() const {
        std::ifstream file(_dir.path() / "log.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        size_t from = lines.size() > 60 ? lines.size() - 60 : 0;
        std::cerr << "--- the last lines of log.txt ---\n";
        for (size_t i = from; i < lines.size(); ++i)
            std::cerr << lines[i] << "\n";
        std::cerr << "--- the script so far ---\n" << _out.str();
    }

    TempDir _dir;
    std::ostringstream _out;
    std::unique_ptr<hosts::AppSession> _session;
    std::unique_ptr<hosts::ScriptRunner> _runner;
};

}  // namespace gunsim::test
