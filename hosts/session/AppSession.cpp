/*
 * Builds and takes down one launch of the app around state that is largely global: the data path,
 * the log sinks, the services and the preferences. The constructor goes in a fixed order, lock,
 * log, services, engine, scenes, and Close undoes it with the engine first and the log last. End,
 * the destructor and a failed constructor all go through Close, which therefore has to stand being
 * run more than once.
 */
#include "hosts/session/AppSession.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/SavedProgress.h"
#include "content/AppContent.h"
#include "engine/app/Application.h"
#include "engine/core/EngineConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SaveStatus.h"
#include "hosts/session/Console.h"
#include "hosts/session/LocalServices.h"
#include "hosts/session/ReachabilityCache.h"
#include "hosts/session/SessionSignals.h"
#include "kit/root/CONSTANT.h"
#include "platform/Services.h"

namespace hosts {

AppSession::AppSession(const HostOptions& options, const std::function<void(engine::Engine&)>& configure) {
    if (!options.dataDir.empty()) engine::Application::setPersistentDataPath(options.dataDir);
    // Read back rather than copied from the options, so that the default path is picked up when
    // none was given.
    _dataDir = engine::Application::persistentDataPath();
    // Before anything is read or written: a second instance stops here.
    _lock = std::make_unique<DataDirectoryLock>(_dataDir);
    try {
        _fileLog = std::make_shared<engine::FileSink>(_dataDir / "log.txt");
        engine::Log::AddSink(_fileLog);
    } catch (const std::exception& error) {
        // Both hosts log to standard error as well, so the lines are not lost.
        Console::Error(std::string("gunsim: ") + error.what() + "; the log goes to standard error only\n");
    }
    // Logged only now, after the file sink is attached, so that the warning reaches log.txt when
    // that could be opened.
    if (!_lock->held())
        engine::Log::Warning("AppSession: running without the data directory's lock (" + _lock->problem() +
                             ")");
    // A full disk takes the older halves of the logs before it refuses the settings.
    engine::PlayerPrefs::SetExpendableFiles(
        {_dataDir / "log.txt.1", _dataDir / "analytics.jsonl.1", _dataDir / "attribution.jsonl.1"});
    engine::PlayerPrefs::SetProgressTest(&game::SavedProgress::HoldsProgress);
    // The destructor does not run for an object whose constructor throws, so Close is called by
    // hand before the error goes on. The lock is a member and is let go after that.
    try {
        ProvideLocalServices(_dataDir);
        engine::Application::SetServices(
            std::make_shared<ReachabilityCache>(engine::MakePlatformApplicationServices()));
        _engine = std::make_unique<engine::Engine>(engine::EngineConfig{_dataDir});
        if (configure) configure(*_engine);
        content::RegisterScenes();
        engine::SceneManager::LoadScene(content::kStartupScene);
    } catch (...) {
        Close();
        throw;
    }
}

AppSession::~AppSession() {
    Close();
}

int AppSession::End() {
    // Noted before Close, which empties _engine; a second End thus answers 0 and does not repeat
    // the message.
    const bool open = _engine != nullptr;
    Close();
    // Asked after Close, because it is the closing of the store that writes the changes.
    const std::vector<std::string>& unsaved = engine::PlayerPrefs::UnsavedAtClose();
    if (!open || unsaved.empty()) return 0;
    std::string keys;
    for (const std::string& key : unsaved) {
        keys += (keys.empty() ? "" : ", ") + key;
        if (key == ZELK::CONSTANT::USER_DATAS) keys += " (the unlocked weapons)";
    }
    Console::Error("gunsim: the settings could not be written to " +
                   Console::Quoted(_dataDir / "prefs.json") + "; not saved: " + keys + "\n");
    return kNotSavedStatus;
}

// The lock is not released here: it stays until the object is destroyed, so no other instance gets
// in between End and the destructor. The log sink goes last, so it can still take lines from the
// engine and the services as they stop.
void AppSession::Close() {
    _engine.reset();  // closes the settings store, writing what changed
    engine::SaveStatus::Reset();
    // The services' worker threads end here, while the libraries they use are still set up.
    platform::Services::Reset();
    if (_fileLog) engine::Log::RemoveSink(_fileLog);
    _fileLog.reset();
}

// Needs a live engine, so it must not be called after End.
void AppSession::Advance(double seconds) {
    _engine->Run(seconds, kFrame, [this] { return EndsOnSignal(); });
}

bool AppSession::EndsOnSignal() {
    const int signal = SessionSignals::Received();
    if (signal == 0) return false;
    // A signal stays received, so later calls come through here again; the test keeps the log line
    // and Quit to a single time and still answers true.
    if (!engine::Application::quitRequested()) {
        engine::Log::Info(std::string("AppSession: ") + SessionSignals::Name(signal) +
                          " received; the session ends as on a window close");
        engine::Application::Quit();
    }
    return true;
}

bool AppSession::quitRequested() const {
    return engine::Application::quitRequested();
}

}  // namespace hosts
