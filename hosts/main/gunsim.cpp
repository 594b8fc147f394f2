// gunsim: the app's executable.
//
//   gunsim                                   the app in a window (falls back to headless without a display)
//   gunsim --headless [--data-dir DIR] [--script FILE] [--seconds N]
//   gunsim --screenshot FILE --after SECONDS [--data-dir DIR]
//   gunsim save decode|encode [--passphrase P]   support tool for stored save records
//
// Built twice: `gunsim` links only the headless host and hands a window, or a script that takes
// screenshots, over to `gunsim-desktop` beside it (the same program with the SDL2 host linked in),
// so headless sessions never load the desktop libraries.
#include <unistd.h>

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SaveCommand.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/session/Console.h"
#include "hosts/session/HostOptions.h"
#include "hosts/session/Script.h"
#include "hosts/session/SessionSignals.h"
#ifdef GUNSIM_HAVE_DESKTOP
#include "hosts/desktop/DesktopHost.h"
#endif

namespace {

using hosts::Console;

// The save tool on the standard streams, made here and only for it: including <iostream> would
// set the standard streams up at every launch.
int RunSaveCommandOnConsole(const std::vector<std::string>& args) {
    __gnu_cxx::stdio_sync_filebuf<char> input(stdin), output(stdout), errors(stderr);
    std::istream in(&input);
    std::ostream out(&output), err(&errors);
    return game::RunSaveCommand(args, in, out, err);
}

#if !defined(GUNSIM_HAVE_DESKTOP) && defined(GUNSIM_DESKTOP_EXECUTABLE_NAME)
// Whether the script takes screenshots, which only the desktop host can.
bool TakesScreenshots(const hosts::Script& script) {
    for (const auto& command : script.commands()) {
        if (command.verb == "screenshot") return true;
    }
    return false;
}

// Replaces this process with the desktop executable beside it; returns only when that fails.
void HandOverToDesktop(char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    std::string desktop = (self.parent_path() / GUNSIM_DESKTOP_EXECUTABLE_NAME).string();
    argv[0] = desktop.data();
    execv(desktop.c_str(), argv);
}
#endif

int Run([[maybe_unused]] char** argv, const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "save") {
        return RunSaveCommandOnConsole({args.begin() + 1, args.end()});
    }
    hosts::HostOptions options;
    try {
        options = hosts::HostOptions::Parse(args);
    } catch (const std::exception& error) {
        Console::Error(std::string("gunsim: ") + error.what() + "\n" + hosts::HostOptions::Usage());
        return 2;
    }
    if (options.help) {
        Console::Out(hosts::HostOptions::Usage());
        return 0;
    }
#ifdef GUNSIM_HAVE_DESKTOP
    if (!options.headless) {
        if (hosts::DesktopHost::DisplayAvailable() || options.screenshot)
            return hosts::DesktopHost::Run(options);
        Console::Error("gunsim: no display found; running the headless demo instead\n");
    }
    return hosts::HeadlessHost::Run(options, hosts::DesktopHost::OffscreenScreenshots());
#else
#ifdef GUNSIM_DESKTOP_EXECUTABLE_NAME
    // A window needs the desktop host.
    if (!options.headless) HandOverToDesktop(argv);
#endif
    // Read once here; a script that takes screenshots goes to the desktop host as its file.
    const std::optional<hosts::Script> script = hosts::HeadlessHost::ReadScript(options);
    if (!script) return 2;
#ifdef GUNSIM_DESKTOP_EXECUTABLE_NAME
    if (options.headless && TakesScreenshots(*script)) HandOverToDesktop(argv);
#endif
    if (!options.headless) Console::Error("gunsim: built without the desktop host; running headless\n");
    return hosts::HeadlessHost::Play(options, *script);
#endif
}

}  // namespace

// Exit status: 0 done, 1 a bad environment (a file or setting the app was given, the data
// directory, the display, no home directory), 2 a bad command line or script line, 3 a session
// that ended with settings or unlocks it could not write.
int main(int argc, char** argv) {
    hosts::SessionSignals::Install();
    try {
        return Run(argv, {argv + 1, argv + argc});
    } catch (const std::exception& error) {
        Console::Error(std::string("gunsim: ") + error.what() + "\n");
        return 1;
    }
}
