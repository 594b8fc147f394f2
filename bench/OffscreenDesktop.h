#pragma once
// OffscreenDesktop: the desktop host's drawing without a window: its renderer on an SDL software
// renderer that draws into memory, at the size asked for.
#include <SDL.h>

#include <memory>
#include <stdexcept>

#include "hosts/desktop/UiRenderer.h"
#include "hosts/session/LocalServices.h"

namespace bench {

class OffscreenDesktop {
  public:
    OffscreenDesktop(int width, int height) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (!_renderer) throw std::runtime_error(SDL_GetError());
        _ui = std::make_unique<hosts::UiRenderer>(_renderer, _surface);
        // As the window draws: no frame waits for a picture's decoding.
        _ui->SetLatePictures(true);
    }
    ~OffscreenDesktop() {
        _ui.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    OffscreenDesktop(const OffscreenDesktop&) = delete;
    OffscreenDesktop& operator=(const OffscreenDesktop&) = delete;

    // One frame of the current engine's UI, flushed.
    void Draw() {
        _ui->SetTorch(hosts::TorchIsOn());
        _ui->Draw();
        SDL_RenderFlush(_renderer);
    }

  private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<hosts::UiRenderer> _ui;
};

}  // namespace bench
