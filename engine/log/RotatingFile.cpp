/*
 * Appends blocks of lines to a file through POSIX descriptors and moves the file aside when the
 * next line would pass the limit. Append drives the rest in a loop: open if needed, measure what
 * fits, then either rotate or write that much. _fd is negative while the file is closed, and _size
 * follows the length of the open file, so the limit can be checked without asking the system
 * before each write.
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
    if (_fd < 0) return std::strerror(errno);
    struct stat status {};
    if (::fstat(_fd, &status) != 0) {
        // Copied before the close, which may change errno.
        std::string why = std::strerror(errno);
        ::close(_fd);
        _fd = -1;
        return why;
    }
    // An existing file is appended to, so its present length counts towards the limit.
    _size = static_cast<std::uintmax_t>(status.st_size);
    return {};
}

void RotatingFile::Open() {
    if (std::string reason = TryOpen(); !reason.empty())
        throw std::runtime_error("cannot open " + _path.string() + ": " + reason);
}

void RotatingFile::Rotate() {
    ::close(_fd);
    // Marks the file closed, so that Append's next TryOpen opens the path again and reads its size
    // afresh.
    _fd = -1;
    _size = 0;
    // Should the rename fail, the lines go on into the same file rather than being lost.
    std::rename(_path.c_str(), olderPath().c_str());
}

// Returns 0 when not even the first line fits, which tells Append to rotate. With a limit of 100,
// 90 bytes held and two 6-byte lines, the first ends at 96 and fits, the second would end at 102,
// so the answer is 6.
std::size_t RotatingFile::Fitting(std::string_view text, bool begun) const {
    std::size_t fit = 0;
    while (fit < text.size()) {
        const std::size_t end = text.find('\n', fit);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        // A line longer than the limit still goes into a file of its own.
        const bool first = _size + fit == 0 || (begun && fit == 0);
        if (!first && _size + next > _limit) break;
        fit = next;
    }
    return fit;
}

std::size_t RotatingFile::WriteOut(std::string_view text, int& error) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(_fd, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so it is reported as a full disk instead of being
        // retried forever.
        error = n < 0 ? errno : ENOSPC;
        break;
    }
    return written;
}

bool RotatingFile::TakeBack(std::uintmax_t size) {
    if (::ftruncate(_fd, static_cast<off_t>(size)) == 0) {
        _size = size;
        return true;
    }
    struct stat status {};
    // The cut failed, so the real length is read back to keep the limit check right.
    if (::fstat(_fd, &status) == 0) _size = static_cast<std::uintmax_t>(status.st_size);
    return false;
}

bool RotatingFile::Append(std::string_view lines, std::string* reason) {
    bool whole = true;
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        whole = false;
    };
    bool begun = false;
    while (!lines.empty()) {
        if (std::string why = TryOpen(); !why.empty()) {
            fail("cannot open the file: " + why);
            return false;
        }
        const std::size_t fit = Fitting(lines, begun);
        if (fit == 0) {
            Rotate();
            // Lets one line through even if the rename failed and the reopened file is still full;
            // otherwise this loop would rotate without end.
            begun = true;
            continue;
        }
        begun = false;
        const std::uintmax_t before = _size;
        int error = 0;
        const std::size_t written = WriteOut(lines.substr(0, fit), error);
        _size += written;
        if (written == fit) {
            lines.remove_prefix(fit);
            continue;
        }
        // Keep the whole lines that went in; the line the write stopped in is left out.
        const std::size_t lastEnd = written == 0 ? std::string_view::npos : lines.rfind('\n', written - 1);
        // If 5 bytes of "ab\ncdef\n" went in, the last line end is at 2, so 3 bytes are kept and
        // the file is cut back to them.
        const std::size_t kept = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
        if (kept < written && !TakeBack(before + kept))
            fail(std::string(std::strerror(error)) + "; part of a line is left in the file");
        else
            fail(std::strerror(error));
        // Skips the rest of the line that failed and carries on with the next, which may be short
        // enough to fit.
        const std::size_t stopped = lines.find('\n', kept);
        lines.remove_prefix(stopped == std::string_view::npos ? lines.size() : stopped + 1);
    }
    return whole;
}

}  // namespace engine
