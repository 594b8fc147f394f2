/*
 * Tags and places the game screens' controls in coordinates where y grows downward: anchor (0, 0)
 * is the parent's top-left corner, (1, 1) its bottom-right.
 */
#include "content/screens/Controls.h"

#include "content/startup/BoundText.h"
#include "engine/ui/Button.h"

namespace content {

engine::GameObject* MarkUI(engine::GameObject* object) {
    object->setTag("UI");
    for (const auto& child : object->children())
        MarkUI(child.get());
    return object;
}

engine::Button* MakeControl(engine::GameObject* parent, const std::string& name, const Placement& placement,
                            const std::string& sprite, const std::string& key, int fontSize) {
    engine::Button* button = key.empty() ? MakeButton(parent, name, placement, sprite)
                                         : MakeBoundButton(parent, name, placement, sprite, key, fontSize);
    // Tagged once the button is built, since the walk reaches only children already there; a part
    // added later needs its own MarkUI.
    MarkUI(button->gameObject());
    return button;
}

Placement TopRight(float x, float y, float width, float height) {
    return {{1, 0}, {1, 0}, {1, 0}, {-x, y}, {width, height}};
}

Placement BottomLeft(float x, float y, float width, float height) {
    return {{0, 1}, {0, 1}, {0, 1}, {x, -y}, {width, height}};
}

// Between(100, 64) takes 164 off the height and moves the centre down 18, leaving 82 + 18 = 100
// above and 82 - 18 = 64 below.
Placement Between(float top, float bottom) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (top - bottom) / 2}, {0, -(top + bottom)}};
}

}  // namespace content
