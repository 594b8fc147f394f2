// The browser build's PNG decoder (see PngDecoder.h): stb_image, reading PNG data, and the
// pictures the page decoded itself: the browser is sent pictures in a form it decodes natively
// (page/files.js) and writes each under its PNG name as its pixels behind a header of 16 bytes,
// "GSRGBA\r\n" then the width and the height as 32-bit little-endian numbers.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/resources/PngDecoder.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

namespace {

constexpr std::uint8_t kDecodedMark[8] = {'G', 'S', 'R', 'G', 'B', 'A', '\r', '\n'};
constexpr std::size_t kDecodedHeader = 16;

bool Decoded(std::span<const std::uint8_t> data) {
    return data.size() >= kDecodedHeader && std::equal(std::begin(kDecodedMark), std::end(kDecodedMark), data.begin());
}

int ReadLittle32(std::span<const std::uint8_t> data, std::size_t at) {
    const std::uint32_t value = static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
                                static_cast<std::uint32_t>(data[at + 2]) << 16 |
                                static_cast<std::uint32_t>(data[at + 3]) << 24;
    if (value > 1u << 30) throw std::runtime_error("a decoded picture's size is out of range");
    return static_cast<int>(value);
}

// The size from the header at the start of `png`; refuses a picture larger than maxSide.
void ReadSize(std::span<const std::uint8_t> png, int maxSide, int* width, int* height) {
    int channels = 0;
    if (Decoded(png)) {
        *width = ReadLittle32(png, 8);
        *height = ReadLittle32(png, 12);
    } else if (stbi_info_from_memory(png.data(), static_cast<int>(png.size()), width, height, &channels) == 0) {
        throw std::runtime_error(std::string("not a PNG picture: ") + stbi_failure_reason());
    }
    if (*width > maxSide || *height > maxSide) {
        throw std::runtime_error("the picture is " + std::to_string(*width) + " x " +
                                 std::to_string(*height) + " pixels; at most " + std::to_string(maxSide) +
                                 " on a side are read");
    }
}

// The first `most` bytes of the file (all of it when shorter). Not a vector: filling one with
// zeros first, byte by byte in this build, cost more than reading a large picture.
struct FileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    std::span<const std::uint8_t> span() const { return {data.get(), size}; }
};

FileBytes ReadFile(const std::filesystem::path& path, std::size_t most) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    FileBytes bytes;
    bytes.size = std::min(most, static_cast<std::size_t>(in.tellg()));
    bytes.data.reset(new std::uint8_t[bytes.size]);  // left uninitialised: read over at once
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data.get()), static_cast<std::streamsize>(bytes.size));
    bytes.size = static_cast<std::size_t>(in.gcount());
    return bytes;
}

}  // namespace

void ReadPngFileSize(const std::filesystem::path& path, int maxSide, int* width, int* height) {
    // The signature (8 bytes) and the header chunk (25) come first.
    ReadSize(ReadFile(path, 64).span(), maxSide, width, height);
}

std::vector<std::uint8_t> DecodePngData(std::span<const std::uint8_t> png, int maxSide, int* width,
                                        int* height) {
    const int size = static_cast<int>(png.size());
    int channels = 0;
    ReadSize(png, maxSide, width, height);
    if (Decoded(png)) {
        const std::size_t bytes = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * 4;
        if (png.size() != kDecodedHeader + bytes)
            throw std::runtime_error("a decoded picture of " + std::to_string(*width) + " x " + std::to_string(*height) +
                                     " pixels holds " + std::to_string(png.size() - kDecodedHeader) + " bytes");
        return std::vector<std::uint8_t>(png.data() + kDecodedHeader, png.data() + png.size());
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(png.data(), size, width, height, &channels, 4), &stbi_image_free);
    if (!pixels) throw std::runtime_error(std::string("not a PNG picture: ") + stbi_failure_reason());
    const std::size_t bytes = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * 4;
    return std::vector<std::uint8_t>(pixels.get(), pixels.get() + bytes);
}

std::vector<std::uint8_t> DecodePngFile(const std::filesystem::path& path, int maxSide, int* width,
                                        int* height) {
    return DecodePngData(ReadFile(path, SIZE_MAX).span(), maxSide, width, height);
}

}  // namespace engine
