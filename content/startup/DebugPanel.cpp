#include "content/startup/DebugPanel.h"

#include "content/screens/Controls.h"
#include "content/startup/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "kit/root/NotiManager.h"

namespace content {

namespace {

// Tall enough for a long session of lines; the text only grows.
constexpr float kLogHeight = 24000;

}  // namespace

engine::GameObject* BuildDebugPanel(engine::GameObject* parent) {
    engine::Image* panel =
        MakeImage(parent, "_notiDebug", Band(true, 440, 24), {}, {0.02f, 0.03f, 0.05f, 0.86f});
    engine::GameObject* object = panel->gameObject();

    engine::Image* viewport = MakeImage(object, "viewport", Stretch(10), {}, {0, 0, 0, 0.01f});
    viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    // The text is the panel's only label, so it is the one the log writes into.
    engine::Text* context = MakeText(viewport->gameObject(), "Context", Band(true, kLogHeight), {}, 16,
                                     palette::kText, engine::TextAnchor::UpperLeft);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = context->rectTransform();
    scroll->viewport = viewport->rectTransform();

    object->AddComponent<ZELK::NotiManager>();
    // Dragging the log is not a shot of the weapon under it.
    MarkUI(object);
    object->SetActive(false);
    return object;
}

}  // namespace content
