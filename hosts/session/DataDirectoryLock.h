#pragma once
// DataDirectoryLock: one app at a time on a data directory. It holds an exclusive lock on
// gunsim.lock in the directory for as long as it lives; the system drops the lock when the
// process ends, however it ends.
#include <filesystem>
#include <string>

namespace hosts {

class DataDirectoryLock {
  public:
    static constexpr const char* kFileName = "gunsim.lock";

    // Takes the lock, making the directory if it is missing. Throws std::runtime_error
    // saying so when another process holds it. A directory where the lock file cannot be
    // made (read-only) is not locked: held() is false and problem() says why.
    explicit DataDirectoryLock(const std::filesystem::path& dataDir);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    bool held() const { return _fd >= 0; }
    const std::string& problem() const { return _problem; }

  private:
    int _fd = -1;
    std::string _problem;
};

}  // namespace hosts
