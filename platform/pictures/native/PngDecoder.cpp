// The desktop's PNG decoder (see PngDecoder.h): libpng's simplified reader.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/resources/PngDecoder.h"

namespace engine {
namespace {

// Refuses a picture larger than maxSide from the header `begin` has read, freeing the image.
void CheckSize(png_image& image, int maxSide) {
    if (image.width > static_cast<png_uint_32>(maxSide) || image.height > static_cast<png_uint_32>(maxSide)) {
        const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
        png_image_free(&image);
        throw std::runtime_error("the picture is " + size + " pixels; at most " + std::to_string(maxSide) +
                                 " on a side are read");
    }
}

// Reads the pixels of an image whose header `begin` has read; frees the image either way.
std::vector<std::uint8_t> FinishRead(png_image& image, int maxSide, int* width, int* height) {
    CheckSize(image, maxSide);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(message);
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return rgba;
}

// The signature (8 bytes) and the header chunk: length, type, 13 bytes of data and the CRC.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 13 + 4;

// Whether the header chunk's fields describe a picture libpng reads.
bool ValidHeader(png_uint_32 width, png_uint_32 height, int depth, int colour, int compression, int filter,
                 int interlace) {
    constexpr png_uint_32 kMaxDimension = 0x7fffffff;
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return false;
    if (compression != 0 || filter != 0 || interlace > 1) return false;
    switch (colour) {
        case 0:  // grey
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:  // palette
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:  // RGB
        case 4:  // grey and alpha
        case 6:  // RGBA
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

void ReadPngFileSize(const std::filesystem::path& path, int maxSide, int* width, int* height) {
    // The signature and the header chunk, read and checked as libpng checks them, without
    // setting up a reader: a picture's pixels are decoded later, when they are first used.
    std::array<png_byte, kHeaderBytes> header{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open the PNG file: " + std::string(std::strerror(errno)));
    std::size_t filled = 0;
    while (filled < header.size()) {
        const ssize_t got = ::read(fd, header.data() + filled, header.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (filled < header.size() || png_sig_cmp(header.data(), 0, 8) != 0)
        throw std::runtime_error("Not a PNG file");
    const png_uint_32 w = png_get_uint_32(&header[16]);
    const png_uint_32 h = png_get_uint_32(&header[20]);
    if (png_get_uint_32(&header[8]) != 13 || std::memcmp(&header[12], "IHDR", 4) != 0 ||
        crc32(crc32(0, nullptr, 0), &header[12], 17) != png_get_uint_32(&header[29]) ||
        !ValidHeader(w, h, header[24], header[25], header[26], header[27], header[28])) {
        throw std::runtime_error("the PNG file's header chunk is damaged");
    }
    if (w > static_cast<png_uint_32>(maxSide) || h > static_cast<png_uint_32>(maxSide)) {
        throw std::runtime_error("the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                                 " pixels; at most " + std::to_string(maxSide) + " on a side are read");
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
}

std::vector<std::uint8_t> DecodePngFile(const std::filesystem::path& path, int maxSide, int* width,
                                        int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(image.message);
    return FinishRead(image, maxSide, width, height);
}

std::vector<std::uint8_t> DecodePngData(std::span<const std::uint8_t> png, int maxSide, int* width,
                                        int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0)
        throw std::runtime_error(image.message);
    return FinishRead(image, maxSide, width, height);
}

}  // namespace engine
