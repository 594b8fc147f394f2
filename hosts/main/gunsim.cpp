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
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/SaveCommand.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/HostOptions.h"
#include "hosts/headless/Script.h"
#ifdef GUNSIM_HAVE_DESKTOP
#include "hosts/desktop/DesktopHost.h"
#endif

namespace {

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
        return game::RunSaveCommand({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr);
    }
    hosts::HostOptions options;
    try {
        options = hosts::HostOptions::Parse(args);
    } catch (const std::exception& error) {
        std::cerr << "gunsim: " << error.what() << "\n" << hosts::HostOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << hosts::HostOptions::Usage();
        return 0;
    }
#ifdef GUNSIM_HAVE_DESKTOP
    if (!options.headless) {
        if (hosts::DesktopHost::DisplayAvailable() || options.screenshot)
            return hosts::DesktopHost::Run(options);
        std::cerr << "gunsim: no display found; running the headless demo instead\n";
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
    if (!options.headless) std::cerr << "gunsim: built without the desktop host; running headless\n";
    return hosts::HeadlessHost::Play(options, *script);
#endif
}

}  // namespace

// Exit status: 0 done, 1 a bad environment (a file or setting the app was given, the data
// directory, the display), 2 a bad command line or script line.
int main(int argc, char** argv) {
    try {
        return Run(argv, {argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "gunsim: " << error.what() << "\n";
        return 1;
    }
}
