#include "engine/prefs/PrefsDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffix = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

[[noreturn]] void Fail(const std::string& what, int error) {
    throw PrefsDisk::Failure(what + ": " + std::strerror(error), error);
}

void WriteAll(int fd, std::string_view text, const std::string& path) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing and says nothing is a full disk.
        if (written <= 0) Fail("cannot write " + path, written < 0 ? errno : ENOSPC);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A temporary of its own beside `path`, opened for writing; mode 0666 less the umask, as for
// any file the app makes.
int CreateTemporary(const std::filesystem::path& path, std::string& name) {
    static std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> letter(0, kSuffixLetters.size() - 1);
    for (int attempt = 0;; ++attempt) {
        name = path.string();
        name += kTemporaryInfix;
        for (std::size_t i = 0; i < kTemporarySuffix; ++i)
            name += kSuffixLetters[letter(random)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno == EEXIST && attempt < 100) continue;
        if (errno == ENOENT && attempt == 0) {
            // The data directory went (or never came): make it, once.
            std::error_code ignored;
            PrefsDisk::MakeDirectories(path.parent_path(), ignored);
            continue;
        }
        Fail("cannot create " + name, errno);
    }
}

// Puts a directory's entries on the disk (a name made or renamed in it).
void FlushDirectory(const std::filesystem::path& directory) {
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

PrefsDisk::Failure::Failure(const std::string& what, int error) : std::runtime_error(what), _error(error) {}

std::optional<std::string> PrefsDisk::Read(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open " + path.string(), errno);
    }
    std::string text;
    std::array<char, 16384> block;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            Fail("cannot read " + path.string(), error);
        }
        if (got == 0) break;
        text.append(block.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

void PrefsDisk::Replace(const std::filesystem::path& path, std::string_view text) {
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    int error = 0;
    try {
        WriteAll(fd, text, temporary);
        // The bytes and the size, which is all that reading the file back needs.
        if (::fdatasync(fd) != 0) Fail("cannot flush " + temporary, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // A close can report a failed delayed write (on network file systems).
    if (::close(fd) != 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail("cannot replace " + path.string(), error);
    }
    // The rename itself is only durable once the directory is on disk too.
    FlushDirectory(path.parent_path());
}

bool PrefsDisk::MakeDirectories(const std::filesystem::path& directory, std::error_code& error) {
    error.clear();
    // The missing part of the path, innermost first.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = directory; !at.empty(); at = at.parent_path()) {
        struct stat status {};
        if (::stat(at.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                error = std::make_error_code(std::errc::not_a_directory);
                return false;
            }
            break;
        }
        if (errno != ENOENT) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        if (::mkdir(made->c_str(), 0777) != 0 && errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        FlushDirectory(made->has_parent_path() ? made->parent_path() : std::filesystem::path("."));
    }
    return true;
}

bool PrefsDisk::IsTemporaryOf(const std::filesystem::path& file, const std::string& name) {
    const std::string prefix = file.filename().string() + std::string(kTemporaryInfix);
    if (name.size() != prefix.size() + kTemporarySuffix || !name.starts_with(prefix)) return false;
    return name.find_first_not_of(kSuffixLetters, prefix.size()) == std::string::npos;
}

}  // namespace engine
