// gunsim: the app's one executable.
//
//   gunsim                                   the app in a window (falls back to headless without a display)
//   gunsim --headless [--data-dir DIR] [--script FILE] [--seconds N]
//   gunsim --screenshot FILE --after SECONDS [--data-dir DIR]
//   gunsim save decode|encode [--passphrase P]   support tool for stored save records
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/SaveCommand.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/HostOptions.h"
#ifdef GUNSIM_HAVE_DESKTOP
#include "hosts/desktop/DesktopHost.h"
#endif

namespace {

int Run(const std::vector<std::string>& args) {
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
#else
    if (!options.headless) std::cerr << "gunsim: built without the desktop host; running headless\n";
#endif
#ifdef GUNSIM_HAVE_DESKTOP
    return hosts::HeadlessHost::Run(options, hosts::DesktopHost::OffscreenScreenshots());
#else
    return hosts::HeadlessHost::Run(options);
#endif
}

}  // namespace

// Exit status: 0 done, 1 a bad environment (a file or setting the app was given, the data
// directory, the display), 2 a bad command line or script line.
int main(int argc, char** argv) {
    try {
        return Run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "gunsim: " << error.what() << "\n";
        return 1;
    }
}
