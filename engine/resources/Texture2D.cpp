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

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& path, std::string name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(image.message);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(message);
    }
    return std::make_shared<Texture2D>(std::move(name), static_cast<int>(image.width),
                                       static_cast<int>(image.height), std::move(rgba));
}

int Texture2D::Wrap(int coordinate, int size) const {
    if (_wrapMode == TextureWrapMode::Clamp) return std::clamp(coordinate, 0, size - 1);
    int wrapped = coordinate % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

Color Texture2D::GetPixel(int x, int y) const {
    int column = Wrap(x, _width);
    int rowFromTop = _height - 1 - Wrap(y, _height);
    const std::uint8_t* p = &_rgba[(static_cast<std::size_t>(rowFromTop) * _width + column) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
