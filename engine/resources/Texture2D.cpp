#include "engine/resources/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
    if (width <= 0 || height <= 0 || _rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("texture " + name + ": pixel data does not match its size");
    }
    setName(std::move(name));
}

Texture2D::Texture2D(FromFile, std::string name, int width, int height, std::filesystem::path source)
    : _width(width), _height(height), _source(std::move(source)) {
    setName(std::move(name));
}

namespace {

// Refuses a picture larger than kMaxSide from the header `begin` has read, freeing the image.
void CheckSize(png_image& image) {
    if (image.width > static_cast<png_uint_32>(Texture2D::kMaxSide) ||
        image.height > static_cast<png_uint_32>(Texture2D::kMaxSide)) {
        const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
        png_image_free(&image);
        throw std::runtime_error("the picture is " + size + " pixels; at most " +
                                 std::to_string(Texture2D::kMaxSide) + " on a side are read");
    }
}

// Reads the pixels of an image whose header `begin` has read; frees the image either way.
std::vector<std::uint8_t> FinishRead(png_image& image, int* width, int* height) {
    CheckSize(image);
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

}  // namespace

std::vector<std::uint8_t> Texture2D::Decode(const std::filesystem::path& path, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(image.message);
    return FinishRead(image, width, height);
}

std::shared_ptr<Texture2D> Texture2D::DecodePng(std::span<const std::uint8_t> png, std::string name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0)
        throw std::runtime_error(image.message);
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba = FinishRead(image, &width, &height);
    return std::make_shared<Texture2D>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& path, std::string name) {
    // The header only: the pixels are decoded when they are first asked for.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(image.message);
    CheckSize(image);
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    png_image_free(&image);
    return std::shared_ptr<Texture2D>(new Texture2D(FromFile{}, std::move(name), width, height, path));
}

const std::vector<std::uint8_t>& Texture2D::pixels() const {
    if (_rgba.empty() && !_source.empty()) {
        int width = 0, height = 0;
        _rgba = Decode(_source, &width, &height);
        if (width != _width || height != _height) {
            _rgba.clear();
            throw std::runtime_error(_source.string() + " changed size since it was loaded");
        }
    }
    return _rgba;
}

void Texture2D::ReleasePixels() {
    if (!_source.empty() && !_read) std::vector<std::uint8_t>().swap(_rgba);
}

int Texture2D::Wrap(int coordinate, int size) const {
    if (_wrapMode == TextureWrapMode::Clamp) return std::clamp(coordinate, 0, size - 1);
    int wrapped = coordinate % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

Color Texture2D::GetPixel(int x, int y) const {
    int column = Wrap(x, _width);
    int rowFromTop = _height - 1 - Wrap(y, _height);
    _read = true;
    const std::uint8_t* p = &pixels()[(static_cast<std::size_t>(rowFromTop) * _width + column) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
