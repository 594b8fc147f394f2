#pragma once
// JsonError: a JSON text that could not be read. The message says what is wrong and
// where: "parse error at line 3, column 7: syntax error while parsing value - ...".
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

class JsonError : public std::runtime_error {
  public:
    JsonError(const std::string& message, std::size_t line, std::size_t column, std::size_t byteOffset)
        : std::runtime_error(message), _line(line), _column(column), _byteOffset(byteOffset) {}

    // 1-based line and column of the character where reading stopped.
    std::size_t line() const { return _line; }
    std::size_t column() const { return _column; }
    // 0-based offset of that character in the text.
    std::size_t byteOffset() const { return _byteOffset; }

  private:
    std::size_t _line;
    std::size_t _column;
    std::size_t _byteOffset;
};

}  // namespace engine
