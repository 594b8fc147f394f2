#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

// Whether a 0..1 alpha comes to nothing in 8 bits, the finest any host draws.
bool Invisible(float alpha) {
    // The limit lies at half a step of 255: an alpha of 0.0019 gives 0.48 and rounds to 0, while
    // 0.002 gives 0.51 and rounds to 1.
    return std::lround(Clamp01(alpha) * 255.f) == 0;
}

// Only alpha is scaled, because colours in the list are not premultiplied.
Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0..10 and
// 10..20 give false. A rectangle of no width can still pass, which is why AddPicture tests for
// empty sizes first.
bool Overlaps(Rect a, Rect b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Disjoint inputs give a size of zero, never a negative one: 0..10 and 20..30 meet at x 20 with
// width max(0, 10 - 20) = 0. Element relies on this to skip elements that are clipped away.
Rect Intersect(Rect a, Rect b) {
    float x = std::max(a.x, b.x);
    float y = std::max(a.y, b.y);
    return {x, y, std::max(0.f, std::min(a.xMax(), b.xMax()) - x),
            std::max(0.f, std::min(a.yMax(), b.yMax()) - y)};
}

// Equal edges count as covered, so a backing of exactly the screen's size passes.
bool Covers(Rect outer, Rect inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() &&
           outer.yMax() >= inner.yMax();
}

// The rotation of an element and its parents, in degrees clock-wise on the screen.
float RotationOf(const GameObject& object) {
    // Only the z angles are added up; turns about x and y do not count. The sum is negated because
    // those angles run opposite to the clock-wise screen turn: a parent at 30 and a child at 15
    // give -45.
    float degrees = 0;
    for (const Transform* t = object.transform(); t; t = t->parent())
        degrees += t->localEulerAngles.z;
    return -degrees;
}

// The rectangle a turned rectangle may cover: its centre's circle through the corners.
Rect Bounds(Rect r, float rotation) {
    // The circle's box is larger than the turned rectangle really needs, so culling with it may
    // keep a command that shows nothing. For 30 by 40 pixels the radius is 25 and the box 50 by
    // 50. Without a turn the exact rectangle is used.
    if (rotation == 0) return r;
    const Vector2 c = r.Centre();
    const float radius = std::sqrt(r.width * r.width + r.height * r.height) / 2;
    return {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
}

// A picture particle's width on a ladder of steps an eighth apart and its alpha in sixteenths:
// hosts keep a copy of a picture per size and tint, and particles that grow and fade would
// otherwise ask for new ones every frame.
float LadderSize(float size) {
    if (size <= 1) return size;
    constexpr float kStep = 1.125f;
    return std::pow(kStep, std::round(std::log(size) / std::log(kStep)));
}

float SixteenthAlpha(float alpha) {
    return std::round(Clamp01(alpha) * 16.f) / 16.f;
}

// The rim of a sweep over `amount` of a turn of `rect`, clock-wise from the top.
std::vector<Vector2> SweepRim(Rect rect, float amount) {
    amount = Clamp01(amount);
    const int steps = std::max(1, static_cast<int>(std::ceil(amount * DrawListBuilder::kSweepSteps)));
    const Vector2 centre = rect.Centre();
    std::vector<Vector2> rim;
    rim.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float angle = 2.f * 3.14159265358979f * amount * static_cast<float>(i) / static_cast<float>(steps);
        rim.push_back({centre.x + std::sin(angle) * rect.width / 2, centre.y - std::cos(angle) * rect.height / 2});
    }
    return rim;
}

// One frame's walk, keeping the clip of the element being visited.
class Builder {
  public:
    Builder(DrawList& list, const DrawListOptions& options) : _list(list), _options(options) {
        _list.width = Screen::width();
        _list.height = Screen::height();
        _list.commands.clear();
        _list.hidden.clear();
        _list.ahead.clear();
        _screen = {0, 0, static_cast<float>(_list.width), static_cast<float>(_list.height)};
    }

    void Run() {
        for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
            UITree::Walk(*canvas, [this](const UIElement& element) { Element(element); });
        const float w = static_cast<float>(_list.width);
        // Only a lit lamp is drawn: unlit, it would be a grey square no one can tell the use of.
        if (_options.torchOn) _list.commands.emplace_back(TorchCommand{{w - 34, 10, 24, 24}, true});
        if (_options.ahead) Ahead();
    }

  private:
    void Element(const UIElement& element) {
        if (element.group.alpha <= 0.f) return;
        _clip = {element.clipped, element.clip};
        _visible = element.clipped ? Intersect(_screen, element.clip) : _screen;
        if (_visible.width <= 0 || _visible.height <= 0) return;
        for (const auto& component : element.object->components()) {
            // What is expected to show is switched off: its components count as they will be.
            if (!(_ahead ? component->enabled() : component->isActiveAndEnabled())) continue;
            if (auto* image = dynamic_cast<const Image*>(component.get())) {
                AddImage(*image, element);
            } else if (auto* raw = dynamic_cast<const RawImage*>(component.get())) {
                AddRawImage(*raw, element);
            } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
                AddText(*text, element);
            } else if (auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
                AddParticles(*particles, element);
            }
        }
    }

    // The pictures of the objects expected to show next, walked as if they were on, into `ahead`
    // (no cover hides what is under it there: it is all to be made ready).
    void Ahead() {
        const std::vector<GameObject*> expected = UIRegistry::Current().expected();
        if (expected.empty()) return;
        std::vector<DrawCommand> shown = std::move(_list.commands);
        _list.commands.clear();
        _ahead = true;
        for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
            UITree::WalkExpected(*canvas, expected, [this](const UIElement& element) { Element(element); });
        _ahead = false;
        for (DrawCommand& command : _list.commands) {
            if (auto* picture = std::get_if<PictureCommand>(&command); picture && picture->texture)
                _list.ahead.push_back(std::move(*picture));
        }
        _list.commands = std::move(shown);
    }

    // Everything so far is covered: the pictures among it are kept aside.
    void Hide() {
        for (DrawCommand& hidden : _list.commands) {
            if (auto* picture = std::get_if<PictureCommand>(&hidden); picture && picture->texture)
                _list.hidden.push_back(std::move(*picture));
        }
        _list.commands.clear();
    }

    void AddPicture(PictureCommand command) {
        if (Invisible(command.tint.a)) return;
        const Rect shown = command.fill == DrawFill::Radial360 ? command.rect : command.FilledRect();
        if (shown.width <= 0 || shown.height <= 0) return;
        if (command.fill == DrawFill::Radial360 && command.fillAmount <= 0) return;
        if (!Overlaps(Bounds(shown, command.rotation), _visible)) return;
        command.clip = _clip;
        if (command.fill == DrawFill::Radial360) command.sweep = SweepRim(command.rect, command.fillAmount);
        // An opaque plain rectangle or picture over the whole screen hides everything drawn
        // before it. (A picture is known to be opaque once a host has its pixels.)
        if (!_ahead && (!command.texture || command.texture->knownOpaque()) &&
            command.fill == DrawFill::None && command.rotation == 0 &&
            std::lround(Clamp01(command.tint.a) * 255.f) == 255 && Covers(shown, _visible) &&
            Covers(_visible, _screen))
            Hide();
        _list.commands.emplace_back(std::move(command));
    }

    // The picture of a sprite into a command, its source rectangle counted from the top.
    static void SetSprite(PictureCommand& command, const Sprite& sprite) {
        const auto& texture = sprite.texture();
        const Rect& r = sprite.rect();
        command.picture = texture->GetInstanceID();
        command.texture = texture;
        command.source = {r.x, static_cast<float>(texture->height()) - r.y - r.height, r.width, r.height};
    }

    void AddImage(const Image& image, const UIElement& element) {
        PictureCommand command;
        command.tint = Faded(image.color, element.group.alpha);
        command.rect = element.screenRect;
        if (image.sprite && image.sprite->texture()) {
            SetSprite(command, *image.sprite);
            const Rect& r = image.sprite->rect();
            Rect& dest = command.rect;
            if (image.preserveAspect && r.height > 0 && dest.height > 0) {
                const float aspect = r.width / r.height;
                if (dest.width / dest.height > aspect) {
                    const float w = dest.height * aspect;
                    dest = {dest.x + (dest.width - w) / 2, dest.y, w, dest.height};
                } else {
                    const float h = dest.width / aspect;
                    dest = {dest.x, dest.y + (dest.height - h) / 2, dest.width, h};
                }
            }
        }
        if (image.type == Image::Type::Filled) {
            command.fill = image.fillMethod == Image::FillMethod::Horizontal ? DrawFill::Horizontal
                           : image.fillMethod == Image::FillMethod::Vertical ? DrawFill::Vertical
                                                                             : DrawFill::Radial360;
            command.fillOrigin = image.fillOrigin;
            command.fillAmount = image.fillAmount();
        }
        command.rotation = RotationOf(*element.object);
        AddPicture(std::move(command));
    }

    void AddRawImage(const RawImage& image, const UIElement& element) {
        PictureCommand command;
        command.tint = Faded(image.color, element.group.alpha);
        command.rect = element.screenRect;
        if (image.texture) {
            const float w = static_cast<float>(image.texture->width()),
                        h = static_cast<float>(image.texture->height());
            command.picture = image.texture->GetInstanceID();
            command.texture = image.texture;
            // uvRect holds fractions of the texture with v counted from the bottom, hence the
            // flip: for v 0.25 and height 0.5 in a texture 100 high, the source starts at row 25
            // and is 50 high.
            command.source = {image.uvRect.x * w, (1 - image.uvRect.y - image.uvRect.height) * h,
                              image.uvRect.width * w, image.uvRect.height * h};
        }
        command.rotation = RotationOf(*element.object);
        AddPicture(std::move(command));
    }

    void AddText(const Text& text, const UIElement& element) {
        if (text.text.empty()) return;
        if (!Overlaps(element.screenRect, _visible)) return;
        TextCommand command;
        for (TextRun& run : text.runs()) {
            run.color = Faded(run.color, element.group.alpha);
            if (!run.text.empty()) command.runs.push_back(std::move(run));
        }
        // Text that is not empty can still yield only empty runs, and then no command is made.
        if (command.runs.empty()) return;
        command.font = TextCommand::kLatinFont;
        // The font follows the element's vertical scale but never goes below 6 pixels: size 14 at
        // scale 1.5 gives 21, while at 0.25 it gives 3.5, rounded to 4 and raised to 6. The line
        // height is taken from this final size so that the two stay in step.
        command.pixelSize = std::max(
            6, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * element.placement.scale.y)));
        command.lineHeight = TextLayout::LineHeight(command.pixelSize);
        command.alignment = text.alignment;
        command.overflow = text.overflow;
        command.box = element.screenRect;
        command.clip = _clip;
        _list.commands.emplace_back(std::move(command));
    }

    void AddParticles(const ParticleSystem& particles, const UIElement& element) {
        const bool world = particles.main().simulationSpace == SimulationSpace::World;
        const auto& sprites = particles.renderer().sprites;
        const float turn = world ? 0.f : RotationOf(*element.object);
        ParticlesCommand command;
        for (const auto& particle : particles.particles()) {
            ParticleDot dot;
            dot.centre = world ? Vector2{particle.position.x, particle.position.y}
                               : element.placement.ToScreen({particle.position.x, particle.position.y});
            dot.size = world ? particle.size : particle.size * element.placement.scale.x;
            dot.color = Faded(particle.color, element.group.alpha);
            if (Invisible(dot.color.a)) continue;
            if (!sprites.empty()) {
                // A picture as wide as the particle's size, in its sprite's proportions.
                const auto& sprite = sprites[static_cast<std::size_t>(particle.sprite) % sprites.size()];
                if (!sprite || !sprite->texture() || sprite->rect().width <= 0) continue;
                PictureCommand picture;
                SetSprite(picture, *sprite);
                const float width = LadderSize(dot.size);
                const float height = std::round(width * sprite->rect().height / sprite->rect().width);
                picture.rect = {dot.centre.x - width / 2, dot.centre.y - height / 2, width, height};
                picture.tint = dot.color;
                picture.tint.a = SixteenthAlpha(dot.color.a);
                picture.rotation = turn + particle.rotation;
                AddPicture(std::move(picture));
                continue;
            }
            dot.size = std::max(2.f, dot.size);
            const Rect box{dot.centre.x - dot.size / 2, dot.centre.y - dot.size / 2, dot.size, dot.size};
            if (Overlaps(box, _visible)) command.dots.push_back(dot);
        }
        if (command.dots.empty()) return;
        command.clip = _clip;
        _list.commands.emplace_back(std::move(command));
    }

    DrawList& _list;
    const DrawListOptions& _options;
    // Whether the walk is that of what is expected to show next.
    bool _ahead = false;
    // Fixed for the whole walk, unlike the two members below, which Element replaces for each
    // element it goes on to draw.
    Rect _screen;
    // The current element's masks, and the part of the screen they leave.
    DrawClip _clip;
    Rect _visible;
};

}  // namespace

void DrawListBuilder::Build(DrawList& list, const DrawListOptions& options) {
    // The builder lives for this one call, so no clip or other state carries over to the next
    // frame.
    Builder(list, options).Run();
}

DrawList DrawListBuilder::Build(const DrawListOptions& options) {
    DrawList list;
    Build(list, options);
    return list;
}

}  // namespace engine
