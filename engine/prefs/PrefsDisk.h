#pragma once
// PrefsDisk: the file calls of the settings store, in one place so that a test can make them
// fail (a full disk, a read error) the way a real disk does. The store reads prefs.json whole
// and replaces it whole: the text goes to a temporary beside it (PATH.tmp-XXXXXX, created with
// the umask's permissions), reaches the disk (fdatasync: the bytes and the size, all a read
// needs), and is then renamed over it, so readers see the old file or the new one, never a part
// of either; the directory is flushed last, so that the new name is on the disk too.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

class PrefsDisk {
  public:
    // A file call that failed, with the errno value that says why.
    class Failure : public std::runtime_error {
      public:
        Failure(const std::string& what, int error);
        int error() const { return _error; }

      private:
        int _error;
    };

    virtual ~PrefsDisk() = default;

    // The whole of the file, or nothing when there is no file. Throws Failure when the file is
    // there but cannot be opened or read to its end (an I/O error is not an empty file).
    virtual std::optional<std::string> Read(const std::filesystem::path& path);
    // Replaces the file with `text` durably; a missing directory is created first. Throws
    // Failure; the file is then as it was.
    virtual void Replace(const std::filesystem::path& path, std::string_view text);

    // Makes `directory` and whichever of its parents are missing. Each directory made is flushed
    // into its parent, so that once a file in it is on the disk, so is the way to it. False, with
    // `error` set, when a part of the path cannot be made (a file in the way, no permission).
    static bool MakeDirectories(const std::filesystem::path& directory, std::error_code& error);

    // Whether `name` is one of the temporaries Replace makes for `file`.
    static bool IsTemporaryOf(const std::filesystem::path& file, const std::string& name);
};

}  // namespace engine
