#include "platform/admediation/LocalAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace platform {

namespace {

engine::RectTransform* AddRect(engine::GameObject& object, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Vector2 sizeDelta) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = sizeDelta;
    return rect;
}

engine::GameObject* AddChild(engine::GameObject& parent, const char* name) {
    return parent.AddChild(engine::GameObject::CreateDetached(name));
}

}  // namespace

LocalAdOverlay* LocalAdOverlay::Open(Options options) {
    auto* root = engine::GameObject::Create("LocalAdOverlay");
    // A scene change must not take the ad away before it is closed.
    engine::DontDestroyOnLoad(root);
    AddRect(*root, {0, 0}, {1, 1}, {0, 0});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SortingOrder;

    // The backdrop takes every tap that misses the picture, so nothing below is pressed.
    auto* backdrop = AddChild(*root, "Backdrop");
    AddRect(*backdrop, {0, 0}, {1, 1}, {0, 0});
    backdrop->AddComponent<engine::Image>()->color = engine::Color::black();

    // Over the whole screen; a picture of known size is centred and sized to cover it (Cover).
    auto* picture = AddChild(*root, "Picture");
    auto* pictureRect = AddRect(*picture, {0, 0}, {1, 1}, {0, 0});
    auto* image = picture->AddComponent<engine::Image>();
    image->sprite = options.picture;
    image->preserveAspect = true;
    auto* pictureButton = picture->AddComponent<engine::Button>();

    auto* countdown = AddChild(*root, "Countdown");
    auto* countdownRect = AddRect(*countdown, {0, 0}, {0, 0}, {160, 64});
    countdownRect->pivot = {0, 0};
    countdownRect->anchoredPosition = {24, 24};
    auto* countdownText = countdown->AddComponent<engine::Text>();
    countdownText->fontSize = 40;
    countdownText->raycastTarget = false;

    auto* close = AddChild(*root, "Close");
    auto* closeRect = AddRect(*close, {1, 0}, {1, 0}, {96, 96});
    closeRect->pivot = {1, 0};
    closeRect->anchoredPosition = {-24, 24};
    auto* closeImage = close->AddComponent<engine::Image>();
    closeImage->sprite = engine::Resources::LoadSprite("Textures/UI/close_icon");
    auto* closeButton = close->AddComponent<engine::Button>();
    // Back closes the ad only once its close control shows.
    closeButton->answersBack = true;
    close->SetActive(false);
    // The app's touch input treats the whole overlay as a control: no tap on the ad fires.
    root->setTag("UI");
    for (const auto& child : root->children())
        child->setTag("UI");

    auto* overlay = root->AddComponent<LocalAdOverlay>();
    overlay->_options = std::move(options);
    overlay->_close = closeButton;
    overlay->_picture = pictureRect;
    overlay->_countdown = countdownText;
    const engine::Ref<LocalAdOverlay> self(overlay);
    pictureButton->onClick.AddListener([self] {
        if (self && self->_options.onClick) self->_options.onClick();
    });
    closeButton->onClick.AddListener([self] {
        if (self) self->Close();
    });
    overlay->ShowCountdown();
    overlay->Cover();
    return overlay;
}

// The picture fills the whole screen, as a full-screen ad does on a phone of any shape: scaled
// to cover it, its overflow cut at two opposite sides, rather than fitted with bands of black.
void LocalAdOverlay::Cover() {
    if (!_picture || !_options.picture) return;
    const engine::Rect screen = engine::Layout::Place(*transform()).local;
    const engine::Rect size = _options.picture->rect();
    if (size.width <= 0 || size.height <= 0) return;
    const float scale = std::max(screen.width / size.width, screen.height / size.height);
    _picture->anchorMin = _picture->anchorMax = {0.5f, 0.5f};
    _picture->sizeDelta = {size.width * scale, size.height * scale};
}

void LocalAdOverlay::Update() {
    Cover();
    if (_closable) return;
    _shownFor += engine::Time::unscaledDeltaTime();
    ShowCountdown();
    if (_shownFor < _options.closeAfterSeconds) return;
    _closable = true;
    _countdown->text.clear();
    _close->gameObject()->SetActive(true);
    if (_options.rewarded && _options.onReward) _options.onReward();
}

void LocalAdOverlay::ShowCountdown() {
    // Rounds up to whole seconds: with a limit of 5 and 1.2 seconds shown, 3.8 remain and the text
    // is "4". At zero or below the text is empty, never "0".
    const double left = std::ceil(_options.closeAfterSeconds - _shownFor);
    _countdown->text = left > 0 ? std::to_string(static_cast<int>(left)) : "";
}

void LocalAdOverlay::Close() {
    // A call during the countdown is ignored, whoever makes it.
    if (!_closable) return;
    // Copied first because the options belong to the component that is about to be destroyed; the
    // callback then runs from the local copy.
    auto onClose = _options.onClose;
    engine::Destroy(gameObject());
    if (onClose) onClose();
}

}  // namespace platform
