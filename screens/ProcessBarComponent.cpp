/*
 * Turns a value into a fill ratio and writes it as the scale of one axis.
 */
#include "screens/ProcessBarComponent.h"

#include <string>

#include "engine/core/Math.h"

namespace game {

void ProcessBarComponent::Awake() {
    if (!tfHp) tfHp = transform();
}

void ProcessBarComponent::SetMaxValue(float max_value) {
    maxValue = max_value;
    SetTxHp(static_cast<int>(max_value));
}

void ProcessBarComponent::SetProcessBarValue(float value) {
    if (maxValue <= 0) return;
    SetTxHp(static_cast<int>(value));
    // Only the fill is clamped, not the label: with a maximum of 200, 50 gives 0.25, while 250
    // gives 1 and still reads 250.
    const float ratio = engine::Clamp01(value / maxValue);
    const engine::Vector3 own = transform()->localScale;
    tfHp->localScale = scaleY ? engine::Vector3{own.x, ratio, 1} : engine::Vector3{ratio, own.y, 1};
}

void ProcessBarComponent::SetTxHp(int hp) {
    if (txHp) txHp->text = std::to_string(hp);
}

}  // namespace game
