#pragma once
// ScriptRunner: plays a parsed script against a running session, as a person at the device
// would: taps land on the centre of a control through the input system and the UI event
// system, waits step the simulated clock at 60 frames per second.
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "hosts/session/AppSession.h"
#include "hosts/session/Script.h"

namespace hosts {

class ScriptRunner {
  public:
    // What only a host with a screen can do; empty means "not built in".
    using Screenshot = std::function<void(const std::filesystem::path&)>;
    // Where each command is echoed, as "> verb args\n", before it runs.
    using Echo = std::function<void(std::string_view text)>;

    ScriptRunner(AppSession& session, Echo echo, Screenshot screenshot = {});

    // Runs every command; throws ScriptError naming the line when one cannot be carried out.
    void Run(const Script& script);
    void Execute(const ScriptCommand& command);

  private:
    void Tap(engine::Vector2 point);
    engine::Vector2 CentreOfControl(const std::string& name, int line) const;
    engine::Vector2 CentreOfGunEntry(const std::string& gunId, int line) const;

    AppSession& _session;
    Echo _echo;
    Screenshot _screenshot;
    engine::Vector2 _pointer;
    bool _pressed = false;
};

}  // namespace hosts
