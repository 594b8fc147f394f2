/*
 * Appends lines through a POSIX descriptor, where _fd is -1 while the file is closed. Append opens
 * the file if needed, rotates it if the line would not fit, then writes, and undoes a partial
 * write by truncating to the size noted beforehand. That undo relies on nobody else appending in
 * between.
 */
#include "engine/log/RotatingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {

RotatingFile::RotatingFile(std::filesystem::path path, std::uintmax_t limit)
    : _path(std::move(path)), _limit(limit) {}

RotatingFile::~RotatingFile() {
    if (_fd >= 0) ::close(_fd);
}

std::filesystem::path RotatingFile::olderPath() const {
    return std::filesystem::path(_path.string() + ".1");
}

std::string RotatingFile::TryOpen() {
    if (_fd >= 0) return {};
    _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return _fd >= 0 ? std::string() : std::strerror(errno);
}

void RotatingFile::Open() {
    if (std::string reason = TryOpen(); !reason.empty())
        throw std::runtime_error("cannot open " + _path.string() + ": " + reason);
}

void RotatingFile::Rotate() {
    ::close(_fd);
    // TryOpen returns early for a non-negative _fd, so without this reset the closed descriptor
    // would be used again.
    _fd = -1;
    // Should the rename fail, the lines go on into the same file rather than being lost.
    std::rename(_path.c_str(), olderPath().c_str());
}

bool RotatingFile::Append(std::string_view line, std::string* reason) {
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (std::string why = TryOpen(); !why.empty()) return fail("cannot open the file: " + why);
    struct stat status {};
    if (::fstat(_fd, &status) != 0) return fail(std::strerror(errno));
    // With a limit of 100 and 90 bytes in the file, a 10-byte line still fits and an 11-byte line
    // rotates. An empty file never rotates, so a line longer than the limit is written whole into
    // it.
    if (status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) + line.size() > _limit) {
        Rotate();
        if (std::string why = TryOpen(); !why.empty()) return fail("cannot open the file: " + why);
        if (::fstat(_fd, &status) != 0) return fail(std::strerror(errno));
    }
    // Read after any rotation, so it is the size of the file now open.
    const off_t before = status.st_size;
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(_fd, line.data() + written, line.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Saved before ftruncate can overwrite errno. A write that returns 0 sets no errno and is
        // reported as a full disk, which also keeps the loop from spinning.
        const int error = n < 0 ? errno : ENOSPC;
        // Take back the part that was written, so the next line starts a line.
        if (written > 0 && ::ftruncate(_fd, before) != 0)
            return fail(std::string(std::strerror(error)) + "; part of the line is left in the file");
        return fail(std::strerror(error));
    }
    return true;
}

}  // namespace engine
