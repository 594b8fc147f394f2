/*
 * Each frame of a shake places the parent at its kept rest plus a fresh offset, so offsets never
 * add up.
 */
#include "gameplay/ViewShake.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace game {

void ViewShake::Kick() {
    if (amplitude <= 0 || duration <= 0) return;
    // The rest is read only when no shake is running; a kick during one would otherwise keep a
    // displaced place.
    if (!_view) {
        _view = transform()->parent();
        if (!_view) return;
        _rest = _view->localPosition;
    }
    _left = duration;
}

void ViewShake::Update() {
    if (_left <= 0 || !_view) return;
    _left -= engine::Time::deltaTime();
    if (_left <= 0) {
        Rest();
        return;
    }
    // Strongest at the kick, easing out to nothing.
    const float strength = _left / duration;
    // Halfway through, strength is 0.5, so the default reach is 4 * 0.25 = 1 unit.
    const float reach = amplitude * strength * strength;
    const float angle = std::uniform_real_distribution<float>(0.f, 2 * std::numbers::pi_v<float>)(_random);
    _view->localPosition = _rest + engine::Vector3{std::cos(angle) * reach, std::sin(angle) * reach, 0};
}

void ViewShake::OnDisable() {
    Rest();
}

void ViewShake::Rest() {
    _left = 0;
    if (_view) _view->localPosition = _rest;
    _view = nullptr;
}

}  // namespace game
