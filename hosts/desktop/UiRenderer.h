#pragma once
// UiRenderer: paints the engine's draw list of a frame into an SDL renderer. Pictures come from
// the PictureCache at the size and tint they are drawn with, and are copied 1:1; pictures larger
// than the screen are scaled in the part that shows. Texts are laid out by TextLayout in the
// FontBook's fonts from rendered words kept as textures; particles are soft dots of added light;
// the torch is a lamp in the top-right corner. Clips of masks are clip rectangles. The bottom of
// the list that is the same as in the last frame is copied from a layer painted once. The
// pictures' textures may take three screens of pixels together (at 540 x 960, 6 MiB).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutCache.h"
#include "hosts/desktop/FontBook.h"
#include "hosts/desktop/PictureCache.h"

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
    // Clears and paints `list` (not presented).
    void Paint(const engine::DrawList& list);
    // Whether the torch indicator is drawn lit this frame.
    void SetTorch(bool on) { _torchOn = on; }
    // Forgets every texture, after the renderer lost its render targets.
    void ForgetTextures();

    const PictureCache& pictures() const { return _pictures; }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The pictures' textures may take as much as this many screens of pixels together.
    static constexpr std::size_t kBudgetScreens = 3;
    // Paints commands [begin, end), from the last opaque cover of the screen among them; the
    // first of a list clears the screen first.
    void PaintRange(const engine::DrawList& list, std::size_t begin, std::size_t end);
    // The last command in [begin, end) that hides the whole screen, or kNone.
    std::size_t LastCover(const engine::DrawList& list, std::size_t begin, std::size_t end) const;
    // Has the pictures that commands [begin, end) draw for the first time decoded side by side.
    void DecodeAhead(const engine::DrawList& list, std::size_t begin, std::size_t end);
    void DropLayer();
    // Paints the first `count` commands into the layer; false when there can be no layer.
    bool PaintLayer(const engine::DrawList& list, std::size_t count, int width, int height);
    void SetClip(const engine::DrawClip& clip);
    void PaintPicture(const engine::PictureCommand& command);
    void PaintSweep(const engine::PictureCommand& command, SDL_Color tint);
    bool CoversScreen(const engine::PictureCommand& command, const engine::DrawList& list) const;
    void PaintPlain(engine::Rect rect, SDL_Color tint);
    void PaintScaled(const engine::PictureCommand& command, SDL_Color tint);
    void PaintText(const engine::TextCommand& command);
    // The command's lines as TextLayout lays them out in the FontBook's fonts.
    const std::vector<engine::TextLine>& LaidOut(const engine::TextCommand& command);
    // Renders the words of the command not rendered yet when its fonts are open; false when they are not.
    bool PrepareText(const engine::TextCommand& command);
    void PaintParticles(const engine::ParticlesCommand& command);
    void PaintTorch(const engine::TorchCommand& command);
    SDL_Texture* RenderedText(const std::string& text, int pixelSize, SDL_Color colour, int* w, int* h);

    SDL_Renderer* _renderer;
    PictureCache _pictures;
    engine::DrawList _list;
    // The last frame's commands, and the layer holding the screen as _layerCommands left it:
    // while a frame starts with them, it copies the layer and paints the rest.
    std::vector<engine::DrawCommand> _previous;
    SDL_Texture* _layer = nullptr;
    std::vector<engine::DrawCommand> _layerCommands;
    int _layerWidth = 0, _layerHeight = 0;
    engine::Color _layerBackground;
    // The part of the screen the current command may draw on.
    SDL_Rect _visible{};
    // A soft round dot, white with alpha falling to the edge, that particles are drawn with.
    SDL_Texture* _dot = nullptr;
    FontBook _fontBook;
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
        std::uint64_t lastUsed;
    };
    std::map<std::tuple<std::string, int, std::uint32_t>, CachedText> _texts;
    // Each label laid out once until it or its box changes.
    engine::TextLayoutCache _layouts;
    std::uint64_t _frame = 0;
    bool _torchOn = false;
};

}  // namespace hosts
