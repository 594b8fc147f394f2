/*
 * Stores the number of an ending signal in a flag that the session polls through Received and
 * clears with Forget.
 */
#include "hosts/session/SessionSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace hosts {
namespace {

// volatile sig_atomic_t is a type a signal handler may write. It holds one number, so a later
// signal replaces an earlier one.
volatile std::sig_atomic_t received = 0;

void Note(int signal) {
    received = signal;
}

}  // namespace

void SessionSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on: the session looks at the flag between frames.
    action.sa_flags = SA_RESTART;
    // The three share one handler; Received tells them apart by the stored number.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

int SessionSignals::Received() {
    return received;
}

const char* SessionSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

void SessionSignals::Forget() {
    received = 0;
}

}  // namespace hosts
