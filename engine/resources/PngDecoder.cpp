// The desktop's PNG decoder (see PngDecoder.h): libpng's simplified reader.
#include <png.h>

#include <stdexcept>
#include <string>

#include "engine/resources/PngDecoder.h"

namespace engine {
namespace {

// Refuses a picture larger than maxSide from the header `begin` has read, freeing the image.
void CheckSize(png_image& image, int maxSide) {
    // A side of exactly maxSide passes: with maxSide 4096, a 4096 x 10 picture is read and a 4097
    // x 10 one is refused.
    if (image.width > static_cast<png_uint_32>(maxSide) || image.height > static_cast<png_uint_32>(maxSide)) {
        const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
        // png_image has no destructor, so libpng's read state must be released before the throw
        // leaves.
        png_image_free(&image);
        throw std::runtime_error("the picture is " + size + " pixels; at most " + std::to_string(maxSide) +
                                 " on a side are read");
    }
}

// Reads the pixels of an image whose header `begin` has read; frees the image either way.
std::vector<std::uint8_t> FinishRead(png_image& image, int maxSide, int* width, int* height) {
    CheckSize(image, maxSide);
    // Set before PNG_IMAGE_SIZE, which counts bytes from the format: at 4 bytes a pixel, 3 x 2
    // pixels take 24. libpng converts other PNG colour types to this format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // Row stride 0 means rows packed without gaps, top row first; RGBA keeps its alpha and has no
    // palette, so background and colormap stay null.
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(message);
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return rgba;
}

}  // namespace

void ReadPngFileSize(const std::filesystem::path& path, int maxSide, int* width, int* height) {
    png_image image{};
    // libpng refuses to begin reading when this does not match the library's own version.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(image.message);
    CheckSize(image, maxSide);
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    // No finish_read follows here to release the read state that begin allocated.
    png_image_free(&image);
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
    // libpng reads from the caller's bytes in place, so `png` must stay valid until FinishRead
    // returns.
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0)
        throw std::runtime_error(image.message);
    return FinishRead(image, maxSide, width, height);
}

}  // namespace engine
