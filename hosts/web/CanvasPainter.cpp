#include "hosts/web/CanvasPainter.h"

#include <emscripten.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/render/DrawListBuilder.h"
#include "engine/resources/Texture2D.h"

namespace hosts {

namespace {

// clang-format off
EM_JS(void, page_begin, (int width, int height, float r, float g, float b), {
    GS.painter.begin(width, height, r, g, b);
});
EM_JS(void, page_upload, (double id, const std::uint8_t* pixels, int width, int height), {
    GS.painter.upload(id, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, page_release, (double id), {
    GS.painter.release(id);
});
EM_JS(void, page_clip, (int active, float x, float y, float w, float h), {
    GS.painter.clip(active, x, y, w, h);
});
EM_JS(void, page_picture, (double id, const float* f, int fill, int origin), {
    GS.painter.picture(id, HEAPF32.subarray(f >> 2, (f >> 2) + 14), fill, origin);
});
EM_JS(void, page_text, (const char* text, const float* colours, int runs, const float* layout), {
    GS.painter.text(UTF8ToString(text), HEAPF32.subarray(colours >> 2, (colours >> 2) + runs * 4),
                    HEAPF32.subarray(layout >> 2, (layout >> 2) + 8));
});
EM_JS(void, page_particles, (const float* dots, int count), {
    GS.painter.particles(HEAPF32.subarray(dots >> 2, (dots >> 2) + count * 7));
});
EM_JS(void, page_lamp, (float x, float y, float w, float h, int on), {
    GS.painter.lamp(x, y, w, h, on);
});
EM_JS(void, page_end, (), {
    GS.painter.end();
});
// clang-format on

// Runs go to the page as one text, each run ended by a unit separator.
constexpr char kRunEnd = '\x1f';

void Clip(const engine::DrawClip& clip) {
    page_clip(clip.active ? 1 : 0, clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height);
}

}  // namespace

void CanvasPainter::Paint(bool lampLit) {
    engine::DrawListBuilder::Build(_list, {.torchOn = lampLit});
    Paint(_list);
}

void CanvasPainter::Paint(const engine::DrawList& list) {
    ++_frame;
    page_begin(list.width, list.height, list.background.r, list.background.g, list.background.b);
    for (const engine::DrawCommand& command : list.commands) {
        if (auto* picture = std::get_if<engine::PictureCommand>(&command)) {
            Picture(*picture);
        } else if (auto* text = std::get_if<engine::TextCommand>(&command)) {
            Text(*text);
        } else if (auto* particles = std::get_if<engine::ParticlesCommand>(&command)) {
            Particles(*particles);
        } else if (auto* torch = std::get_if<engine::TorchCommand>(&command)) {
            page_lamp(torch->lamp.x, torch->lamp.y, torch->lamp.width, torch->lamp.height, torch->on ? 1 : 0);
        }
    }
    page_end();
    if (_frame % 60 == 0) ReleaseDead();
}

void CanvasPainter::Upload(const engine::PictureCommand& command) {
    if (!command.texture || _uploaded.contains(command.picture)) return;
    const engine::Texture2D& texture = *command.texture;
    page_upload(static_cast<double>(command.picture), texture.pixels().data(), texture.width(),
                texture.height());
    _uploaded.emplace(command.picture, command.texture);
}

void CanvasPainter::ReleaseDead() {
    for (auto it = _uploaded.begin(); it != _uploaded.end();) {
        if (it->second.expired()) {
            page_release(static_cast<double>(it->first));
            it = _uploaded.erase(it);
        } else {
            ++it;
        }
    }
}

void CanvasPainter::Picture(const engine::PictureCommand& command) {
    Upload(command);
    Clip(command.clip);
    const bool bar =
        command.fill == engine::DrawFill::Horizontal || command.fill == engine::DrawFill::Vertical;
    const engine::Rect rect = bar ? command.FilledRect() : command.rect;
    const engine::Rect source = bar ? command.FilledSource() : command.source;
    const float values[14] = {
        source.x,       source.y,       source.width,     source.height,     rect.x,
        rect.y,         rect.width,     rect.height,      command.tint.r,    command.tint.g,
        command.tint.b, command.tint.a, command.rotation, command.fillAmount};
    page_picture(command.texture ? static_cast<double>(command.picture) : 0.0, values,
                 static_cast<int>(command.fill), command.fillOrigin);
}

void CanvasPainter::Text(const engine::TextCommand& command) {
    Clip(command.clip);
    std::string text;
    std::vector<float> colours;
    colours.reserve(command.runs.size() * 4);
    for (const engine::TextRun& run : command.runs) {
        text += run.text;
        text += kRunEnd;
        colours.insert(colours.end(), {run.color.r, run.color.g, run.color.b, run.color.a});
    }
    const float layout[8] = {command.box.x,
                             command.box.y,
                             command.box.width,
                             command.box.height,
                             static_cast<float>(command.pixelSize),
                             command.lineHeight,
                             static_cast<float>(static_cast<int>(command.alignment)),
                             0};
    page_text(text.c_str(), colours.data(), static_cast<int>(command.runs.size()), layout);
}

void CanvasPainter::Particles(const engine::ParticlesCommand& command) {
    Clip(command.clip);
    std::vector<float> dots;
    dots.reserve(command.dots.size() * 7);
    for (const engine::ParticleDot& dot : command.dots)
        dots.insert(dots.end(), {dot.centre.x, dot.centre.y, dot.size, dot.color.r, dot.color.g, dot.color.b,
                                 dot.color.a});
    page_particles(dots.data(), static_cast<int>(command.dots.size()));
}

}  // namespace hosts
