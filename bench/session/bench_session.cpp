// bench_session: a scripted session of the app for the memory figures of app_bench, which runs
// it as a child process and reads its peak resident size. Built twice: without the desktop
// renderer (as `gunsim --headless` runs), and with it as bench_session_desktop, which draws every
// frame offscreen at the size asked for with the layout scaled to fill it, as a phone shows it.
//
//   bench_session --data-dir DIR --script FILE [--catalogue-times N] [--draw WIDTH HEIGHT]
//
// --catalogue-times makes the weapon lists N times as long as shipped (see LongCatalogue). The
// script's pointer positions are given on the 540 x 960 layout and scaled with it.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "bench/LongCatalogue.h"
#include "bench/PhoneLayout.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/Screen.h"
#include "hosts/session/AppSession.h"
#include "hosts/session/Script.h"
#include "hosts/session/ScriptRunner.h"
#include "platform/Services.h"
#ifdef GUNSIM_HAVE_DESKTOP
#include "bench/OffscreenDesktop.h"
#endif

namespace {

struct Options {
    std::string dataDir, script;
    int catalogueTimes = 1;
    int width = 0, height = 0;  // 0: nothing drawn
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(word + " needs a value");
            return argv[++i];
        };
        if (word == "--data-dir") {
            options.dataDir = next();
        } else if (word == "--script") {
            options.script = next();
        } else if (word == "--catalogue-times") {
            options.catalogueTimes = std::stoi(next());
        } else if (word == "--draw") {
            options.width = std::stoi(next());
            options.height = std::stoi(next());
        } else {
            throw std::invalid_argument("unknown option " + word);
        }
    }
    if (options.dataDir.empty() || options.script.empty()) throw std::invalid_argument("--data-dir and --script are needed");
    return options;
}

// The script with its pointer positions scaled from the layout's pixels to the screen's.
hosts::Script ScaledScript(const std::string& file, float scale) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const hosts::Script script = hosts::Script::Parse(text.str());
    std::string scaled;
    for (const auto& command : script.commands()) {
        std::string line = command.verb;
        if (command.verb == "press" || command.verb == "move") {
            line += " " + std::to_string(command.x * scale) + " " + std::to_string(command.y * scale);
        } else {
            for (const auto& arg : command.args)
                line += " " + arg;
        }
        scaled += line + "\n";
    }
    return hosts::Script::Parse(scaled);
}

int Run(const Options& options) {
    std::unique_ptr<bench::LongCatalogue> catalogue =
        options.catalogueTimes > 1 ? std::make_unique<bench::LongCatalogue>(options.catalogueTimes) : nullptr;
    float scale = 1;
    {
        hosts::HostOptions host;
        host.headless = true;
        host.dataDir = options.dataDir;
        hosts::AppSession session(host, [&](engine::Engine& engine) {
            engine::Screen::SetResolution(engine::LayoutFit::kWidth, engine::LayoutFit::kHeight);
            if (catalogue) engine.Service<bench::LongCatalogueHook>().catalogue = catalogue.get();
        });
#ifdef GUNSIM_HAVE_DESKTOP
        std::unique_ptr<bench::OffscreenDesktop> desktop;
        if (options.width > 0) {
            engine::Screen::SetResolution(options.width, options.height);
            session.engine().Service<bench::PhoneLayout>().on = true;
            scale = engine::LayoutFit::Scale();
            desktop = std::make_unique<bench::OffscreenDesktop>(options.width, options.height);
            session.engine().Service<bench::FrameTimes>().draw = [&desktop] { desktop->Draw(); };
        }
#else
        if (options.width > 0) throw std::invalid_argument("--draw needs the desktop renderer: run bench_session_desktop");
#endif
        hosts::ScriptRunner(session, {}).Run(ScaledScript(options.script, scale));
#ifdef GUNSIM_HAVE_DESKTOP
        session.engine().Service<bench::FrameTimes>().draw = {};
#endif
    }
    platform::Services::Reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(Parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_session: %s\n", error.what());
        return 1;
    }
}
