/*
 * Keeps one screen size per engine: the static methods look up the current engine's Screen service
 * on each call.
 */
#include "engine/ui/Screen.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

Screen& Screen::Current() {
    return Engine::Current().Service<Screen>();
}

int Screen::width() {
    return Current()._width;
}

int Screen::height() {
    return Current()._height;
}

void Screen::SetResolution(int width, int height) {
    // Checked before either field is written, so a refused size leaves the old one intact.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a screen needs a positive width and height");
    Current()._width = width;
    Current()._height = height;
}

}  // namespace engine
