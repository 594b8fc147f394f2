#pragma once
// HeadlessHost: runs the app with no window at 60 simulated frames per second: a script, or
// the built-in demo session, printing what happens; then exits.
#include <optional>

#include "hosts/session/HostOptions.h"
#include "hosts/session/Script.h"
#include "hosts/session/ScriptRunner.h"

namespace hosts {

class HeadlessHost {
  public:
    // Exit status: 0 done, 1 the session could not start or go on (a bad GUNSIM_AD_NETWORK
    // file, say), 2 a bad script line or a command that could not be carried out. Either
    // failure is one line on standard error, and the settings are closed first.
    static int Run(const HostOptions& options, ScriptRunner::Screenshot screenshot = {});
    // The session's script, or the demo when none is given; nullopt after one line on standard
    // error saying why it cannot be read (exit status 2).
    static std::optional<Script> ReadScript(const HostOptions& options);
    // Runs `script`, read by ReadScript.
    static int Play(const HostOptions& options, const Script& script,
                    ScriptRunner::Screenshot screenshot = {});
    // The session played when no script is given.
    static const char* DemoScript();
};

}  // namespace hosts
