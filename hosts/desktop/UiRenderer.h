#pragma once
// UiRenderer: draws the engine's UI trees into an SDL renderer: every root canvas in drawing
// order, and in each the images (plain, filled, sprite or colour), raw images, texts with
// their colour runs laid out by TextLayout in the FontBook's fonts, masks as clip
// rectangles, particle systems under a canvas, and the torch indicator of the device bridge.
// Pictures and rendered texts are cached as SDL textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/core/Math.h"
#include "hosts/desktop/FontBook.h"

namespace engine {
class Texture2D;
class Text;
class Image;
class RawImage;
class ParticleSystem;
struct UIElement;
}  // namespace engine

namespace hosts {

class UiRenderer {
  public:
    // Throws std::runtime_error when the fonts cannot be opened.
    explicit UiRenderer(SDL_Renderer* renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears and draws one frame of the current engine's UI (not presented).
    void Draw();
    // Whether the torch indicator is drawn lit this frame.
    void SetTorch(bool on) { _torchOn = on; }

  private:
    void DrawElement(const engine::UIElement& element);
    void DrawImage(const engine::Image& image, const engine::UIElement& element);
    void DrawRawImage(const engine::RawImage& image, const engine::UIElement& element);
    void DrawText(const engine::Text& text, const engine::UIElement& element);
    void DrawParticles(const engine::ParticleSystem& particles, const engine::UIElement& element);
    void DrawTorch();
    SDL_Texture* TextureOf(const std::shared_ptr<engine::Texture2D>& texture);
    SDL_Texture* RenderedText(const std::string& text, int pixelSize, SDL_Color colour, int* w, int* h);
    void SetClip(const engine::UIElement& element);

    SDL_Renderer* _renderer;
    // A soft round dot, white with alpha falling to the edge, that particles are drawn with.
    SDL_Texture* _dot = nullptr;
    std::map<std::uint64_t, std::pair<std::weak_ptr<engine::Texture2D>, SDL_Texture*>> _textures;
    FontBook _fontBook;
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
        std::uint64_t lastUsed;
    };
    std::map<std::tuple<std::string, int, std::uint32_t>, CachedText> _texts;
    std::uint64_t _frame = 0;
    bool _torchOn = false;
};

}  // namespace hosts
