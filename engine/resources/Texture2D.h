#pragma once
// Texture2D: a picture held in memory as 8-bit RGBA pixels, read from a PNG file or made
// from pixels. Pixel coordinates count from the lower-left corner, as the UI lays
// pictures out; coordinates outside the picture follow the wrap mode.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Object {
  public:
    // `rgba` holds width × height pixels of 4 bytes, top row first (the order of PNG files
    // and of screens). Throws std::invalid_argument when the size does not match.
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // Reads a PNG file. Throws std::runtime_error saying what is wrong.
    static std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& path, std::string name);

    int width() const { return _width; }
    int height() const { return _height; }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void setWrapMode(TextureWrapMode mode) { _wrapMode = mode; }

    // The pixel at column x, row y counted from the bottom row.
    Color GetPixel(int x, int y) const;
    // All pixels, 4 bytes each, top row first.
    const std::vector<std::uint8_t>& pixels() const { return _rgba; }

  private:
    int Wrap(int coordinate, int size) const;

    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
};

}  // namespace engine
