#include "engine/render/DrawList.h"

namespace engine {

namespace {

bool IsBar(DrawFill fill) {
    return fill == DrawFill::Horizontal || fill == DrawFill::Vertical;
}

// Cuts `r` to `amount` of its width (horizontal) or height, keeping the end `fromEnd` names.
Rect Cut(Rect r, bool horizontal, bool keepFarEnd, float amount) {
    if (horizontal) {
        float w = r.width * amount;
        if (keepFarEnd) r.x += r.width - w;
        r.width = w;
    } else {
        float h = r.height * amount;
        if (keepFarEnd) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

}  // namespace

// Screen and picture rows both count down from the top, so a vertical bar filling from the
// bottom (origin 0) keeps the far (lower) end of the rectangle.
Rect PictureCommand::FilledRect() const {
    if (!IsBar(fill)) return rect;
    const bool horizontal = fill == DrawFill::Horizontal;
    return Cut(rect, horizontal, horizontal ? fillOrigin == 1 : fillOrigin != 1, Clamp01(fillAmount));
}

Rect PictureCommand::FilledSource() const {
    if (!IsBar(fill)) return source;
    const bool horizontal = fill == DrawFill::Horizontal;
    return Cut(source, horizontal, horizontal ? fillOrigin == 1 : fillOrigin != 1, Clamp01(fillAmount));
}

}  // namespace engine
