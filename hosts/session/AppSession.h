#pragma once
// AppSession: one launch of the app, shared by both hosts. It opens the data directory (its
// lock, the settings store, log.txt with every engine log line), provides the working local platform
// services, registers the scenes and loads the start-up scene. The host then steps it.
// A data directory that another instance holds makes the constructor throw, before anything
// there is read or written. A log.txt that cannot be opened is said once on standard error and the session
// goes on without it. A start-up that throws closes what it opened (the settings store, the log) and lets the
// error through to the host.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/FileSink.h"
#include "hosts/session/DataDirectoryLock.h"
#include "hosts/session/HostOptions.h"

namespace hosts {

class AppSession {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    // The exit status of a session that ended with changes it could not write.
    static constexpr int kNotSavedStatus = 3;

    // `configure` runs on the new engine before the start-up scene loads (a host sets its
    // audio backend and screen size there).
    explicit AppSession(const HostOptions& options,
                        const std::function<void(engine::Engine&)>& configure = {});
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    engine::Engine& engine() { return *_engine; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    // Runs frames of kFrame until `seconds` of simulated time have passed. A signal that ends
    // sessions (SessionSignals) stops it before the next frame and asks the app to quit.
    void Advance(double seconds);
    // Whether a signal that ends sessions came; the first time, logs it and asks the app to quit.
    bool EndsOnSignal();
    // Closes the session: the settings written, the services stopped, the log closed. Answers
    // kNotSavedStatus, after one "gunsim:" line on standard error naming what was not saved,
    // when changes never reached the disk; else 0.
    int End();
    bool quitRequested() const;

  private:
    void Close();

    std::filesystem::path _dataDir;
    // Declared first so that it is let go last, after the settings are written.
    std::unique_ptr<DataDirectoryLock> _lock;
    std::shared_ptr<engine::FileSink> _fileLog;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace hosts
