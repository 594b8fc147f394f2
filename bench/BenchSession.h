#pragma once
// BenchSession: one launch of the app in this process, on a fresh data directory, at a chosen
// screen size, driven as a person would through the headless host's script runner. Ending it
// forgets every service and app-wide setting, as a process exit would, so the next session is
// a first launch again. With a LongCatalogue (made before the session) the weapon lists are as
// long as its catalogue.
#include <memory>
#include <string>

#include "bench/AppScreens.h"
#include "bench/LongCatalogue.h"
#include "bench/PhoneLayout.h"
#include "bench/ScratchDir.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "hosts/session/AppSession.h"
#include "hosts/session/LocalServices.h"
#include "hosts/session/Script.h"
#include "hosts/session/ScriptRunner.h"
#include "platform/Services.h"

namespace bench {

class BenchSession {
  public:
    explicit BenchSession(int width = 540, int height = 960, LongCatalogue* catalogue = nullptr) {
        hosts::HostOptions options;
        options.headless = true;
        options.dataDir = _dir.path();
        _session = std::make_unique<hosts::AppSession>(options, [=](engine::Engine& engine) {
            engine::Screen::SetResolution(width, height);
            if (catalogue) engine.Service<LongCatalogueHook>().catalogue = catalogue;
        });
    }
    ~BenchSession() {
        _session.reset();
        platform::Services::Reset();
        engine::Application::Reset();
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    hosts::AppSession& session() { return *_session; }
    // One 60 Hz frame.
    void Frame() { _session->Advance(hosts::AppSession::kFrame); }

    // From now on the screen is `width` x `height` with the layout scaled to fill it, as a
    // phone shows it.
    void ShowAsPhone(int width, int height) {
        engine::Screen::SetResolution(width, height);
        _session->engine().Service<PhoneLayout>().on = true;
    }

    // Plays script lines ("wait 1\nclick settingButton"); throws hosts::ScriptError.
    void Play(const std::string& lines) {
        hosts::ScriptRunner(*_session, {}).Run(hosts::Script::Parse(lines));
    }

    // Plays the screen's route from the start of the launch; throws std::runtime_error when the
    // screen it leads to is not shown at its end.
    void GoTo(const AppScreen& screen) {
        Play(screen.route);
        if (!IsShown(screen))
            throw std::runtime_error(std::string("the route to ") + screen.key + " did not get there");
    }

    static bool IsShown(const AppScreen& screen) {
        if (std::string(screen.shown) == "full-screen ad") return hosts::ShownFullScreenAd() != nullptr;
        return engine::GameObject::Find(screen.shown) != nullptr;
    }

  private:
    ScratchDir _dir;
    std::unique_ptr<hosts::AppSession> _session;
};

}  // namespace bench
