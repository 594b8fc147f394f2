// The browser build's PNG decoder (see PngDecoder.h): stb_image, reading PNG data only.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/resources/PngDecoder.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

namespace {

// The size from the header at the start of `png`; refuses a picture larger than maxSide.
void ReadSize(std::span<const std::uint8_t> png, int maxSide, int* width, int* height) {
    int channels = 0;
    if (stbi_info_from_memory(png.data(), static_cast<int>(png.size()), width, height, &channels) == 0) {
        throw std::runtime_error(std::string("not a PNG picture: ") + stbi_failure_reason());
    }
    if (*width > maxSide || *height > maxSide) {
        throw std::runtime_error("the picture is " + std::to_string(*width) + " x " +
                                 std::to_string(*height) + " pixels; at most " + std::to_string(maxSide) +
                                 " on a side are read");
    }
}

// The first `most` bytes of the file (all of it when shorter).
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path, std::size_t most) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::uint8_t> bytes(std::min(most, static_cast<std::size_t>(in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

void ReadPngFileSize(const std::filesystem::path& path, int maxSide, int* width, int* height) {
    // The signature (8 bytes) and the header chunk (25) come first.
    ReadSize(ReadFile(path, 64), maxSide, width, height);
}

std::vector<std::uint8_t> DecodePngData(std::span<const std::uint8_t> png, int maxSide, int* width,
                                        int* height) {
    const int size = static_cast<int>(png.size());
    int channels = 0;
    ReadSize(png, maxSide, width, height);
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(png.data(), size, width, height, &channels, 4), &stbi_image_free);
    if (!pixels) throw std::runtime_error(std::string("not a PNG picture: ") + stbi_failure_reason());
    const std::size_t bytes = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * 4;
    return std::vector<std::uint8_t>(pixels.get(), pixels.get() + bytes);
}

std::vector<std::uint8_t> DecodePngFile(const std::filesystem::path& path, int maxSide, int* width,
                                        int* height) {
    return DecodePngData(ReadFile(path, SIZE_MAX), maxSide, width, height);
}

}  // namespace engine
