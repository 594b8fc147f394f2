#pragma once
// HeadlessHost: runs the app with no window at 60 simulated frames per second: a script, or
// the built-in demo session, printing what happens; then exits.
#include "hosts/headless/HostOptions.h"
#include "hosts/headless/ScriptRunner.h"

namespace hosts {

class HeadlessHost {
  public:
    // Exit status: 0 done, 2 a bad script line or a command that could not be carried out.
    static int Run(const HostOptions& options, ScriptRunner::Screenshot screenshot = {});
    // The session played when no script is given.
    static const char* DemoScript();
};

}  // namespace hosts
