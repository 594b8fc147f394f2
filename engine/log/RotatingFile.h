#pragma once
// RotatingFile: an append-only file of text lines kept under a size limit. A line is written
// whole or not at all: a write that stops part-way (a full disk, a file size limit) is cut back
// to the last whole line, so the file never holds a torn line. When a line would take the file
// past its limit, the file becomes PATH.1 (replacing the older one there) and a new PATH is
// begun: at most the limit twice over is kept. The file's size is read once when it is opened
// and then counted as lines go in. The file is opened on the first line, or by Open; one that
// cannot be opened is tried again on the next line. Not locked: callers append one at a time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class RotatingFile {
  public:
    static constexpr std::uintmax_t kDefaultLimit = std::uintmax_t{1} << 20;  // 1 MiB

    explicit RotatingFile(std::filesystem::path path, std::uintmax_t limit = kDefaultLimit);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Opens the file for appending unless it is open; throws std::runtime_error saying why it
    // cannot be.
    void Open();
    // Appends `lines`, one or more lines each ending with '\n', in as few writes as the limit
    // allows. Each line is kept or left out as if it had been appended alone. Answers false,
    // with the reason in `reason`, when a line could not be written; the file then holds the
    // lines that were.
    bool Append(std::string_view lines, std::string* reason = nullptr);

    const std::filesystem::path& path() const { return _path; }
    // Where the older lines go: PATH.1.
    std::filesystem::path olderPath() const;

  private:
    // The reason the file cannot be opened, or empty once it is open.
    std::string TryOpen();
    void Rotate();
    // How many bytes of `text` from the start fit beside what the file holds: whole lines, and
    // at least one unless the file holds something and has not just been begun.
    std::size_t Fitting(std::string_view text, bool begun) const;
    // Writes `text` until it is all written or a write fails; answers how much was written and
    // sets `error` on a failure.
    std::size_t WriteOut(std::string_view text, int& error);
    // Cuts the file back to `size` after a write that stopped part-way; answers false when it
    // cannot be.
    bool TakeBack(std::uintmax_t size);

    const std::filesystem::path _path;
    const std::uintmax_t _limit;
    int _fd = -1;
    std::uintmax_t _size = 0;
};

}  // namespace engine
