#pragma once
// Writes RGBA pixels (top row first) to a PNG file; throws std::runtime_error on failure.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace hosts {

void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace hosts
