/*
 * Plays a script, or the demo, against one AppSession and turns the outcome into an exit status.
 * Run has ReadScript parse the whole text before Play opens a session, so a bad line is reported
 * before any data directory is touched. Play then feeds the commands one at a time to a
 * ScriptRunner, runs out what is left of the time limit and ends the session. A script error's
 * status of 2 is kept over whatever End returns.
 */
#include "hosts/headless/HeadlessHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/log/ConsoleSink.h"
#include "engine/log/Log.h"
#include "hosts/session/AppSession.h"
#include "hosts/session/Console.h"
#include "hosts/session/Script.h"
#include "hosts/session/SessionSignals.h"

namespace hosts {

namespace {

// The whole of the file at `path`, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, got);
    // fread answers 0 both at the end of the file and on an error; ferror tells them apart, and
    // has to be asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

// "gunsim: FILE: line N: ..." (or "demo" for the built-in session) on standard error.
void ReportScriptError(const HostOptions& options, const ScriptError& error) {
    Console::Error("gunsim: " + (options.script ? options.script->string() : std::string("demo")) + ": " +
                   error.what() + "\n");
}

}  // namespace

const char* HeadlessHost::DemoScript() {
    return R"(# The demo: start-up, the language step, a pistol fired by taps and then held until
# empty, and the reload.
wait 8
ad-close              # the app-open ad that follows the loading screen
wait 0.5
click confirmButton   # the first-run language pop-up: keep English
wait 0.5
click specialModeButton
wait 0.5
click-gun special_2
wait 1
click modeSingleBtn
press 270 420
release
wait 0.3
press 270 420
release
wait 0.3
click modeHoldBtn
press 270 420
hold 3                # a held finger keeps firing until the magazine is empty
release
wait 0.5
click reloadButton
wait 3
)";
}

std::optional<Script> HeadlessHost::ReadScript(const HostOptions& options) {
    try {
        if (options.script) {
            const std::optional<std::string> text = ReadFile(*options.script);
            // An empty file gives an empty string, not nullopt, and so parses to a script with no
            // commands.
            if (!text) {
                Console::Error("gunsim: cannot read the script " + Console::Quoted(*options.script) + "\n");
                return std::nullopt;
            }
            return Script::Parse(*text);
        }
        return Script::Parse(DemoScript());
    } catch (const ScriptError& error) {
        ReportScriptError(options, error);
        return std::nullopt;
    }
}

int HeadlessHost::Run(const HostOptions& options, ScriptRunner::Screenshot screenshot) {
    const std::optional<Script> script = ReadScript(options);
    return script ? Play(options, *script, std::move(screenshot)) : 2;
}

int HeadlessHost::Play(const HostOptions& options, const Script& script,
                       ScriptRunner::Screenshot screenshot) {
    HostOptions sessionOptions = options;
    if (!options.script && options.dataDir.empty()) {
        // The demo is a first launch every time: it plays in a fresh directory of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "gunsim-demo-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the new directory's name afterwards.
        if (!mkdtemp(pattern.data())) {
            Console::Error("gunsim: cannot make a directory for the demo under " +
                           Console::Quoted(std::filesystem::temp_directory_path()) + "\n");
            return 1;
        }
        sessionOptions.dataDir = pattern;
    }
    // Attached before the session exists and removed once it is gone, so lines logged during
    // start-up and closing reach it too.
    auto console = std::make_shared<engine::ConsoleSink>();
    engine::Log::AddSink(console);
    int status = 0;
    try {
        AppSession session(sessionOptions);
        Console::Out("gunsim: headless session, data in " + Console::Quoted(session.dataDir()) + "\n");
        ScriptRunner runner(session, &Console::Out, std::move(screenshot));
        // A failed command is caught here, inside the session's life, so that End below still runs
        // and the closing line is still printed.
        try {
            for (const auto& command : script.commands()) {
                // Tested only between commands: with a limit of 5, a command begun at 4.9 is not
                // cut short here.
                if (options.seconds && engine::Time::unscaledTime() >= *options.seconds) break;
                runner.Execute(command);
                if (session.quitRequested()) break;
            }
            // A script that finishes at 4 s under a limit of 10 runs on for 6 s more.
            if (options.seconds && engine::Time::unscaledTime() < *options.seconds &&
                !session.quitRequested()) {
                session.Advance(*options.seconds - engine::Time::unscaledTime());
            }
        } catch (const ScriptError& error) {
            ReportScriptError(options, error);
            status = 2;
        }
        const int signal = SessionSignals::Received();
        Console::Out("gunsim: session ended" +
                     (signal != 0 ? std::string(" on ") + SessionSignals::Name(signal) : std::string()) +
                     " after " + Console::Number(engine::Time::unscaledTime()) + " s of simulated time\n");
        // Called by hand because the destructor also closes the session but cannot hand back a
        // status.
        const int saved = session.End();
        if (status == 0) status = saved;
    } catch (const std::exception& error) {
        // The session could not start or go on (its settings, a file it was given).
        Console::Error(std::string("gunsim: ") + error.what() + "\n");
        status = 1;
    }
    engine::Log::RemoveSink(console);
    return status;
}

}  // namespace hosts
