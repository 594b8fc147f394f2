#pragma once
// SessionSignals: the signals that end a session. SIGTERM, SIGINT and SIGHUP are noted (the
// handler does nothing else) and the session ends at the next frame as on a window close: the
// settings are written, the last line said, and the exit status is that of a normal end.
// SIGXFSZ is ignored, so a file that reaches the size limit (ulimit -f) fails its write instead
// of killing the app. Hosts without signals (the web page) never install them.
namespace hosts {

class SessionSignals {
  public:
    static void Install();
    // The signal received since Install (or Forget), or 0.
    static int Received();
    // "SIGTERM" and so on.
    static const char* Name(int signal);
    static void Forget();
};

}  // namespace hosts
