#include "hosts/desktop/UiRenderer.h"

#include <cmath>
#include <vector>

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
#include "engine/ui/UITree.h"

namespace hosts {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.f));
}

SDL_Color ToSdl(engine::Color c, float alpha) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)};
}

// The rotation of an element and its parents, in degrees, as the screen turns it.
float RotationOf(const engine::GameObject* object) {
    float degrees = 0;
    for (const engine::Transform* t = object->transform(); t; t = t->parent())
        degrees += t->localEulerAngles.z;
    return -degrees;
}

SDL_FRect ToFRect(engine::Rect r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
            float falloff = engine::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = &dot[static_cast<std::size_t>(y * kDot + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(falloff * falloff * (3 - 2 * falloff));
        }
    }
    _dot = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kDot, kDot);
    if (_dot) {
        SDL_UpdateTexture(_dot, nullptr, dot.data(), kDot * 4);
        SDL_SetTextureBlendMode(_dot, SDL_BLENDMODE_ADD);
    }
}

UiRenderer::~UiRenderer() {
    if (_dot) SDL_DestroyTexture(_dot);
    for (auto& [id, entry] : _textures)
        SDL_DestroyTexture(entry.second);
    for (auto& [key, text] : _texts)
        SDL_DestroyTexture(text.texture);
}

void UiRenderer::Draw() {
    ++_frame;
    SDL_SetRenderDrawColor(_renderer, 16, 18, 24, 255);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderClear(_renderer);
    for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
        engine::UITree::Walk(*canvas, [this](const engine::UIElement& element) { DrawElement(element); });
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    DrawTorch();
    // Rendered texts not drawn for a while are dropped, so changing labels do not pile up.
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::SetClip(const engine::UIElement& element) {
    if (!element.clipped) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect clip{static_cast<int>(std::floor(element.clip.x)), static_cast<int>(std::floor(element.clip.y)),
                  static_cast<int>(std::ceil(element.clip.width)),
                  static_cast<int>(std::ceil(element.clip.height))};
    SDL_RenderSetClipRect(_renderer, &clip);
}

void UiRenderer::DrawElement(const engine::UIElement& element) {
    if (element.group.alpha <= 0.f) return;
    engine::GameObject* object = element.object;
    SetClip(element);
    for (auto& component : object->components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<engine::Image*>(component.get())) {
            DrawImage(*image, element);
        } else if (auto* raw = dynamic_cast<engine::RawImage*>(component.get())) {
            DrawRawImage(*raw, element);
        } else if (auto* text = dynamic_cast<engine::Text*>(component.get())) {
            DrawText(*text, element);
        } else if (auto* particles = dynamic_cast<engine::ParticleSystem*>(component.get())) {
            DrawParticles(*particles, element);
        }
    }
}

SDL_Texture* UiRenderer::TextureOf(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    auto found = _textures.find(texture->GetInstanceID());
    if (found != _textures.end()) return found->second.second;
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                          texture->width(), texture->height());
    if (!made) return nullptr;
    SDL_UpdateTexture(made, nullptr, texture->pixels().data(), texture->width() * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    _textures[texture->GetInstanceID()] = {texture, made};
    return made;
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::UIElement& element) {
    SDL_Color tint = ToSdl(image.color, element.group.alpha);
    if (tint.a == 0) return;
    engine::Rect dest = element.screenRect;
    SDL_Texture* texture = image.sprite ? TextureOf(image.sprite->texture()) : nullptr;
    engine::Rect source{};
    if (texture) {
        const engine::Rect& r = image.sprite->rect();
        const float textureHeight = static_cast<float>(image.sprite->texture()->height());
        source = {r.x, textureHeight - r.y - r.height, r.width, r.height};
        if (image.preserveAspect && r.height > 0 && dest.height > 0) {
            float aspect = r.width / r.height;
            if (dest.width / dest.height > aspect) {
                float w = dest.height * aspect;
                dest = {dest.x + (dest.width - w) / 2, dest.y, w, dest.height};
            } else {
                float h = dest.width / aspect;
                dest = {dest.x, dest.y + (dest.height - h) / 2, dest.width, h};
            }
        }
    }
    if (image.type == engine::Image::Type::Filled &&
        image.fillMethod != engine::Image::FillMethod::Radial360) {
        // A bar: crop the destination and the source alike along the fill axis.
        const float amount = image.fillAmount();
        const bool horizontal = image.fillMethod == engine::Image::FillMethod::Horizontal;
        const bool fromEnd = image.fillOrigin == 1;
        if (horizontal) {
            float w = dest.width * amount, sw = source.width * amount;
            if (fromEnd) {
                dest.x += dest.width - w;
                source.x += source.width - sw;
            }
            dest.width = w;
            source.width = sw;
        } else {
            // Vertical fills grow up from the bottom unless the origin is the top.
            float h = dest.height * amount, sh = source.height * amount;
            if (!fromEnd) {
                dest.y += dest.height - h;
                source.y += source.height - sh;
            }
            dest.height = h;
            source.height = sh;
        }
    }
    SDL_FRect to = ToFRect(dest);
    if (image.type == engine::Image::Type::Filled &&
        image.fillMethod == engine::Image::FillMethod::Radial360) {
        // A clock-wise sweep from the top, as a fan of triangles.
        const float amount = image.fillAmount();
        const int steps = std::max(1, static_cast<int>(std::ceil(amount * 48)));
        const engine::Vector2 centre = dest.Centre();
        std::vector<SDL_Vertex> vertices;
        auto vertex = [&](float angle) {
            float dx = std::sin(angle), dy = -std::cos(angle);
            float px = centre.x + dx * dest.width / 2, py = centre.y + dy * dest.height / 2;
            return SDL_Vertex{{px, py}, tint, {0.5f + dx / 2, 0.5f + dy / 2}};
        };
        for (int i = 0; i < steps; ++i) {
            float a0 =
                2.f * static_cast<float>(M_PI) * amount * static_cast<float>(i) / static_cast<float>(steps);
            float a1 = 2.f * static_cast<float>(M_PI) * amount * static_cast<float>(i + 1) /
                       static_cast<float>(steps);
            vertices.push_back({{centre.x, centre.y}, tint, {0.5f, 0.5f}});
            vertices.push_back(vertex(a0));
            vertices.push_back(vertex(a1));
        }
        SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
        return;
    }
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(_renderer, &to);
        return;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_Rect from{static_cast<int>(source.x), static_cast<int>(source.y),
                  std::max(1, static_cast<int>(source.width)), std::max(1, static_cast<int>(source.height))};
    SDL_RenderCopyExF(_renderer, texture, &from, &to, RotationOf(element.object), nullptr, SDL_FLIP_NONE);
}

void UiRenderer::DrawRawImage(const engine::RawImage& image, const engine::UIElement& element) {
    SDL_Color tint = ToSdl(image.color, element.group.alpha);
    SDL_FRect to = ToFRect(element.screenRect);
    SDL_Texture* texture = TextureOf(image.texture);
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(_renderer, &to);
        return;
    }
    const float w = static_cast<float>(image.texture->width()),
                h = static_cast<float>(image.texture->height());
    SDL_Rect from{static_cast<int>(image.uvRect.x * w),
                  static_cast<int>((1 - image.uvRect.y - image.uvRect.height) * h),
                  std::max(1, static_cast<int>(image.uvRect.width * w)),
                  std::max(1, static_cast<int>(image.uvRect.height * h))};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(_renderer, texture, &from, &to, RotationOf(element.object), nullptr, SDL_FLIP_NONE);
}

SDL_Texture* UiRenderer::RenderedText(const std::string& text, int pixelSize, SDL_Color colour, int* w,
                                      int* h) {
    std::uint32_t packed = (std::uint32_t(colour.r) << 24) | (std::uint32_t(colour.g) << 16) |
                           (std::uint32_t(colour.b) << 8) | colour.a;
    auto key = std::make_tuple(text, pixelSize, packed);
    auto found = _texts.find(key);
    if (found != _texts.end()) {
        found->second.lastUsed = _frame;
        *w = found->second.w;
        *h = found->second.h;
        return found->second.texture;
    }
    TTF_Font* font = _fontBook.For(text, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    *w = surface->w;
    *h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureAlphaMod(texture, colour.a);
    _texts[key] = {texture, *w, *h, _frame};
    return texture;
}

void UiRenderer::DrawText(const engine::Text& text, const engine::UIElement& element) {
    if (text.text.empty()) return;
    const int pixelSize =
        std::max(6, static_cast<int>(std::lround(text.fontSize * element.placement.scale.y)));
    const engine::Rect box = element.screenRect;
    const std::vector<engine::TextLine> lines = engine::TextLayout::Lay(
        text.runs(), text.overflow, box.width, box.height, pixelSize,
        [this, pixelSize](const std::string& word) { return _fontBook.Width(word, pixelSize); });
    const float lineHeight = engine::TextLayout::LineHeight(pixelSize);
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;
    const float totalHeight = lineHeight * static_cast<float>(lines.size());
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - totalHeight) / 2 : box.yMax() - totalHeight;
    for (const auto& line : lines) {
        float x = column == 0   ? box.x
                  : column == 1 ? box.x + (box.width - line.width) / 2
                                : box.xMax() - line.width;
        for (const auto& piece : line.pieces) {
            int w = 0, h = 0;
            SDL_Texture* texture =
                RenderedText(piece.text, pixelSize, ToSdl(piece.color, element.group.alpha), &w, &h);
            if (texture) {
                SDL_FRect to{x, y + (lineHeight - static_cast<float>(h)) / 2, static_cast<float>(w),
                             static_cast<float>(h)};
                SDL_RenderCopyF(_renderer, texture, nullptr, &to);
            }
            x += piece.advance;
        }
        y += lineHeight;
    }
}

void UiRenderer::DrawParticles(const engine::ParticleSystem& particles, const engine::UIElement& element) {
    for (const auto& particle : particles.particles()) {
        engine::Vector2 at = element.placement.ToScreen({particle.position.x, particle.position.y});
        float size = std::max(2.f, particle.size * element.placement.scale.x);
        SDL_Color c = ToSdl(particle.color, element.group.alpha);
        SDL_FRect dot{at.x - size / 2, at.y - size / 2, size, size};
        if (_dot) {
            // Added light: sparks and flashes brighten what is under them.
            SDL_SetTextureColorMod(_dot, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(_dot, c.a);
            SDL_RenderCopyF(_renderer, _dot, nullptr, &dot);
        } else {
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dot);
        }
    }
}

// The torch is the phone's camera light; here it is a lamp in the top-right corner.
void UiRenderer::DrawTorch() {
    const float w = static_cast<float>(engine::Screen::width());
    SDL_FRect lamp{w - 34, 10, 24, 24};
    SDL_SetRenderDrawColor(_renderer, 60, 60, 60, 200);
    SDL_RenderFillRectF(_renderer, &lamp);
    if (!_torchOn) return;
    SDL_SetRenderDrawColor(_renderer, 255, 244, 180, 255);
    SDL_FRect glow{w - 31, 13, 18, 18};
    SDL_RenderFillRectF(_renderer, &glow);
}

}  // namespace hosts
