// gunsim in a browser page: the page (page/index.html) lays out the files the app reads, mounts
// the persistent storage on /data, and then calls main, which starts the web host.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/ConsoleSink.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "hosts/session/Script.h"
#include "hosts/session/ScriptRunner.h"
#include "hosts/web/PageProbe.h"
#include "hosts/web/WebHost.h"

namespace {

// Where the page puts the shipped assets, the generated pictures and sounds, and the storage.
constexpr const char* kAssets = "/assets";
constexpr const char* kGenerated = "/generated-assets";
constexpr const char* kData = "/data";

std::shared_ptr<hosts::PageProbe> gProbe;

// A file whose bytes have not come yet is fetched before the app reads it (page/files.js).
// clang-format off
EM_JS(void, page_need_file, (const char* path), { GS.files.need(UTF8ToString(path)); });
// Whether a file's bytes are in, and asking for one in the background (page/files.js).
EM_JS(int, page_file_arrived, (const char* path), { return GS.files.arrived(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, page_fetch_file, (const char* path), { GS.files.fetchLater(UTF8ToString(path)); });
// clang-format on
std::string gAnswer;

}  // namespace

// The page's test hook asks through these two.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gunsim_probe_control(const char* name) {
    gAnswer = hosts::PageProbe::Control(name);
    return gAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* gunsim_probe_state(int fromLine) {
    gAnswer = gProbe->State(static_cast<std::size_t>(fromLine));
    return gAnswer.c_str();
}

// Benchmarks and tests play the headless host's script lines on the running app (simulated
// time, at once) and time frames; answers "" or the script's error.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gunsim_probe_play(const char* lines) {
    gAnswer.clear();
    try {
        // What the runner echoes is not wanted here.
        hosts::ScriptRunner(hosts::WebHost::Current()->session(), {}).Run(hosts::Script::Parse(lines));
    } catch (const std::exception& error) {
        gAnswer = error.what();
    }
    return gAnswer.c_str();
}

// The milliseconds each of `count` frames took, as a JSON list.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gunsim_probe_frames(int count) {
    gAnswer = "[";
    for (int i = 0; i < count; ++i)
        gAnswer += (i ? "," : "") + std::to_string(hosts::WebHost::Current()->TimedFrame());
    gAnswer += "]";
    return gAnswer.c_str();
}

// Another tab of the browser continues the app: this one stops (and, with `write`, saves first).
extern "C" EMSCRIPTEN_KEEPALIVE void gunsim_hand_over(int write) {
    hosts::WebHost::Current()->HandOver(write != 0);
}

// The browser's back button or a phone's back gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void gunsim_back() {
    if (hosts::WebHost::Current()) hosts::WebHost::Current()->PressBack();
}

int main() {
    gProbe = std::make_shared<hosts::PageProbe>();
    engine::Log::AddSink(gProbe);
    engine::Log::AddSink(std::make_shared<engine::ConsoleSink>());
    engine::Resources::SetRoots({kAssets, kGenerated});
    engine::Resources::SetBeforeRead([](const std::filesystem::path& path) { page_need_file(path.c_str()); });
    engine::Resources::SetFileArrival({
        .arrived = [](const std::filesystem::path& path) { return page_file_arrived(path.c_str()) != 0; },
        .fetch = [](const std::filesystem::path& path) { page_fetch_file(path.c_str()); },
    });
    hosts::HostOptions options;
    options.dataDir = kData;
    hosts::WebHost::Start(options);
    return 0;
}
