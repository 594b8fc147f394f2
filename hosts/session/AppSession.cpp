#include "hosts/session/AppSession.h"

#include <cstdlib>

#include "content/AppContent.h"
#include "engine/app/Application.h"
#include "engine/core/EngineConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "hosts/session/Console.h"
#include "hosts/session/LocalServices.h"
#include "hosts/session/ReachabilityCache.h"
#include "platform/Services.h"

namespace hosts {

AppSession::AppSession(const HostOptions& options, const std::function<void(engine::Engine&)>& configure) {
    if (!options.dataDir.empty()) engine::Application::setPersistentDataPath(options.dataDir);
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
    if (!_lock->held())
        engine::Log::Warning("AppSession: running without the data directory's lock (" + _lock->problem() +
                             ")");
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

void AppSession::Close() {
    _engine.reset();  // closes the settings store, writing what changed
    // The services' worker threads end here, while the libraries they use are still set up.
    platform::Services::Reset();
    if (_fileLog) engine::Log::RemoveSink(_fileLog);
    _fileLog.reset();
}

void AppSession::Advance(double seconds) {
    _engine->Run(seconds, kFrame);
}

bool AppSession::quitRequested() const {
    return engine::Application::quitRequested();
}

}  // namespace hosts
