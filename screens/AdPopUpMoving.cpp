#include "screens/AdPopUpMoving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace game {

namespace {

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

// Screen pixels per unit of the element's parent, up and down.
float PixelsPerUnit(const engine::Transform& element) {
    const engine::Transform* parent = element.parent();
    const float scale = parent ? engine::Layout::Place(*parent).scale.y : 1.f;
    return scale != 0 ? scale : 1.f;
}

}  // namespace

void AdPopUpMoving::Awake() {
    _imageBG = GetComponentInChildren<engine::Image>(true);
    _textNoAd = GetComponentInChildren<engine::Text>(true);
    // The top of the screen is y = 0 in screen pixels.
    _top = {static_cast<float>(engine::Screen::width() / 2), 0};
    _speedFade = 1 / _timeMoving;
    const engine::Vector2 position = engine::Layout::Place(*transform()).origin;
    _speedMove = (position - _top).magnitude() / _timeMoving;
}

void AdPopUpMoving::OnEnable() {
    transform()->localPosition = {0, 0, 0};
    SetAlpha(_imageBG.get(), 1);
    SetAlpha(_textNoAd.get(), 1);
}

void AdPopUpMoving::Update() {
    const float dt = engine::Time::deltaTime();
    // Up the screen is towards smaller y.
    transform()->localPosition.y -= _speedMove * dt / PixelsPerUnit(*transform());
    const float fade = _speedFade * dt;
    if (_imageBG) _imageBG->color.a -= fade;
    if (!_textNoAd) return;
    _textNoAd->color.a -= fade;
    if (_textNoAd->color.a <= fade) gameObject()->SetActive(false);
}

}  // namespace game
