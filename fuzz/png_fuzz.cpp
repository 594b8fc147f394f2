// Picture files: any file loads as a picture whose pixels match its size, or is refused with
// one std::runtime_error saying what is wrong. Read from a file (pixels on first use) and read
// from memory, the same bytes give the same answer.
#include <optional>
#include <stdexcept>

#include "engine/resources/Texture2D.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The picture's pixels, or nothing when it is refused.
std::optional<std::vector<std::uint8_t>> PixelsOf(const std::shared_ptr<engine::Texture2D>& picture) {
    if (!picture) __builtin_trap();
    const std::vector<std::uint8_t>& rgba = picture->pixels();
    if (rgba.size() != static_cast<std::size_t>(picture->width()) * picture->height() * 4) __builtin_trap();
    if (picture->width() > 0 && picture->height() > 0) (void)picture->GetPixel(0, 0);
    return rgba;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = gunsim::fuzz::ScratchDir() / "picture.png";
    gunsim::fuzz::WriteFile(file, gunsim::fuzz::AsText(data, size));
    std::optional<std::vector<std::uint8_t>> fromFile, fromMemory;
    try {
        fromFile = PixelsOf(engine::Texture2D::LoadPng(file, "fuzz"));
    } catch (const std::runtime_error&) {
    }
    try {
        fromMemory = PixelsOf(engine::Texture2D::DecodePng({data, size}, "fuzz"));
    } catch (const std::runtime_error&) {
    }
    if (fromFile != fromMemory) __builtin_trap();
    return 0;
}
