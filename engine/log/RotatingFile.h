#pragma once
// RotatingFile: an append-only file of text lines kept under a size limit. A line is written
// whole or not at all: a write that stops part-way (a full disk) is cut off again, so the file
// never holds a torn line. When a line would take the file past its limit, the file becomes
// PATH.1 (replacing the older one there) and a new PATH is begun: at most the limit twice over
// is kept. The file is opened on the first line, or by Open; one that cannot be opened is
// tried again on the next line. Not locked: callers write one line at a time.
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
    // Appends `line`, which ends with '\n'. Answers false, with the reason in `reason`, when the
    // line could not be written; the file then holds what it held before.
    bool Append(std::string_view line, std::string* reason = nullptr);

    const std::filesystem::path& path() const { return _path; }
    // Where the older lines go: PATH.1.
    std::filesystem::path olderPath() const;

  private:
    // The reason the file cannot be opened, or empty once it is open.
    std::string TryOpen();
    void Rotate();

    const std::filesystem::path _path;
    const std::uintmax_t _limit;
    int _fd = -1;
};

}  // namespace engine
