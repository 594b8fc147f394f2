/*
 * Keeps a picture as a top-row-first RGBA buffer that is either given at construction or decoded
 * on demand from a stored path. The size is fixed from the start in both cases, and pixels() fills
 * the buffer for file pictures, so GetPixel reads through it. Const readers therefore change the
 * object: the buffer, the opacity flag and the failure text are mutable.
 */
#include "engine/resources/Texture2D.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/PngDecoder.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
    // Widening the width first makes the product a size_t rather than an int. A 2 by 3 picture
    // must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || _rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("texture " + name + ": pixel data does not match its size");
    }
    setName(std::move(name));
    FindOpaque();
}

Texture2D::Texture2D(FromFile, std::string name, int width, int height, std::filesystem::path source)
    : _width(width), _height(height), _source(std::move(source)) {
    setName(std::move(name));
}

std::vector<std::uint8_t> Texture2D::Decode(const std::filesystem::path& path, int* width, int* height) {
    return DecodePngFile(path, kMaxSide, width, height);
}

std::shared_ptr<Texture2D> Texture2D::DecodePng(std::span<const std::uint8_t> png, std::string name) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba = DecodePngData(png, kMaxSide, &width, &height);
    return std::make_shared<Texture2D>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& path, std::string name) {
    // The header only: the pixels are decoded when they are first asked for.
    int width = 0, height = 0;
    ReadPngFileSize(path, kMaxSide, &width, &height);
    return std::shared_ptr<Texture2D>(new Texture2D(FromFile{}, std::move(name), width, height, path));
}

const std::vector<std::uint8_t>& Texture2D::pixels() const {
    // A released buffer looks the same as one never decoded, so the next call decodes the file
    // again.
    if (_rgba.empty() && !_source.empty()) {
        if (!_failure.empty()) throw std::runtime_error(_failure);
        int width = 0, height = 0;
        try {
            _rgba = Decode(_source, &width, &height);
        } catch (const std::runtime_error& error) {
            // Only a runtime_error is remembered; another exception leaves no failure text, and
            // the next call tries again.
            _failure = error.what();
            throw;
        }
        if (width != _width || height != _height) {
            // Left filled, the buffer would be returned by the next call although its rows do not
            // fit _width and _height.
            _rgba.clear();
            _failure = _source.string() + " changed size since it was loaded";
            throw std::runtime_error(_failure);
        }
        FindOpaque();
    }
    return _rgba;
}

void Texture2D::FindOpaque() const {
    _opaque = true;
    // Index 3 is the first alpha byte; the scan stops at the first one below 255.
    for (std::size_t i = 3; i < _rgba.size() && _opaque; i += 4)
        _opaque = _rgba[i] == 255;
}

void Texture2D::ReleasePixels() {
    // Swapping with an empty temporary gives up the memory, whereas clear() would keep the
    // capacity.
    if (!_source.empty() && !_read) std::vector<std::uint8_t>().swap(_rgba);
}

int Texture2D::Wrap(int coordinate, int size) const {
    if (_wrapMode == TextureWrapMode::Clamp) return std::clamp(coordinate, 0, size - 1);
    // The remainder takes the sign of the coordinate: for size 4, -1 gives -1 and then 3, the last
    // pixel.
    int wrapped = coordinate % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

Color Texture2D::GetPixel(int x, int y) const {
    int column = Wrap(x, _width);
    // Flips bottom-up y into the buffer's top-down rows: with height 4, y 0 is row 3.
    int rowFromTop = _height - 1 - Wrap(y, _height);
    _read = true;
    const std::uint8_t* p = &pixels()[(static_cast<std::size_t>(rowFromTop) * _width + column) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
