// Picture files: any file loads as a picture whose pixels match its size, or is refused with
// one std::runtime_error saying what is wrong.
#include <stdexcept>

#include "engine/resources/Texture2D.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = gunsim::fuzz::ScratchDir() / "picture.png";
    gunsim::fuzz::WriteFile(file, gunsim::fuzz::AsText(data, size));
    try {
        const std::shared_ptr<engine::Texture2D> picture = engine::Texture2D::LoadPng(file, "fuzz");
        if (!picture) return 0;
        const std::vector<std::uint8_t>& rgba = picture->pixels();
        if (rgba.size() != static_cast<std::size_t>(picture->width()) * picture->height() * 4)
            __builtin_trap();
        if (picture->width() > 0 && picture->height() > 0) (void)picture->GetPixel(0, 0);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
