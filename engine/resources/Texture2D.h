#pragma once
// Texture2D: a picture of 8-bit RGBA pixels, read from a PNG file or made from pixels. Pixel
// coordinates count from the lower-left corner, as the UI lays pictures out; coordinates
// outside the picture follow the wrap mode.
//
// NOTE: a picture read from a file reads only its header (its size) when it loads; its pixels
// are decoded the first time something asks for them (a host drawing it, a colour pick), once.
// A session that never draws, like a headless one, holds no pixels at all, and a host that has
// made its own copy to draw from hands the decoded pixels back (ReleasePixels).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Object {
  public:
    // The widest and tallest picture read from PNG data; a larger one is refused from its header,
    // before any pixel memory is taken.
    static constexpr int kMaxSide = 4096;

    // `rgba` holds width × height pixels of 4 bytes, top row first (the order of PNG files
    // and of screens). Throws std::invalid_argument when the size does not match.
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // Reads a PNG file's header. Throws std::runtime_error saying what is wrong: here for a file
    // that is no PNG or a picture over kMaxSide, when the pixels are first asked for for damaged
    // picture data (or a file that changed in between).
    static std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& path, std::string name);
    // Reads a PNG file held in memory, pixels and all. Throws std::runtime_error saying what is wrong.
    static std::shared_ptr<Texture2D> DecodePng(std::span<const std::uint8_t> png, std::string name);

    int width() const { return _width; }
    int height() const { return _height; }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void setWrapMode(TextureWrapMode mode) { _wrapMode = mode; }

    // The pixel at column x, row y counted from the bottom row.
    Color GetPixel(int x, int y) const;
    // All pixels, 4 bytes each, top row first. Throws std::runtime_error when the file cannot be
    // decoded; the file is not read again after that, the same error is thrown at once.
    const std::vector<std::uint8_t>& pixels() const;
    // Frees the decoded pixels of a picture read from a file, unless GetPixel has read them: the
    // caller keeps its own copy. Pictures made from pixels keep theirs.
    void ReleasePixels();
    // Whether every pixel is known to be fully opaque: found once the pixels are at hand (given, or
    // decoded for a first draw), and kept after ReleasePixels; false before that.
    bool knownOpaque() const { return _opaque; }

  private:
    struct FromFile {};
    Texture2D(FromFile, std::string name, int width, int height, std::filesystem::path source);
    // The pixels of a PNG file, and its size; throws std::runtime_error saying what is wrong.
    static std::vector<std::uint8_t> Decode(const std::filesystem::path& path, int* width, int* height);
    int Wrap(int coordinate, int size) const;
    void FindOpaque() const;

    int _width;
    int _height;
    // Empty until first asked for when the picture came from `_source`.
    mutable std::vector<std::uint8_t> _rgba;
    // Set once GetPixel reads the pixels: they stay decoded.
    mutable bool _read = false;
    mutable bool _opaque = false;
    // Why the pixels could not be decoded, once that failed.
    mutable std::string _failure;
    std::filesystem::path _source;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
};

}  // namespace engine
