#pragma once
// The build's PNG decoder: libpng on the desktop, stb_image in the browser. Both give 8-bit
// RGBA pixels, top row first, and the picture's size, and throw std::runtime_error saying what
// is wrong; a picture wider or taller than `maxSide` is refused from its header, before any
// pixel is read.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// The size from the file's header alone.
void ReadPngFileSize(const std::filesystem::path& path, int maxSide, int* width, int* height);
std::vector<std::uint8_t> DecodePngFile(const std::filesystem::path& path, int maxSide, int* width,
                                        int* height);
std::vector<std::uint8_t> DecodePngData(std::span<const std::uint8_t> png, int maxSide, int* width,
                                        int* height);

}  // namespace engine
