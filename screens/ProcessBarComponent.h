#pragma once
// ProcessBarComponent: a value bar drawn by scaling one element (tfHp) along x, or along y with
// scaleY, to the value's share of the maximum, with an optional number label. The other axis
// takes the bar's own scale, which matters when tfHp is a child element.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/BaseProcessBar.h"

namespace game {

class ProcessBarComponent : public BaseProcessBar {
  public:
    // The element scaled to show the fill; the bar's own transform when not set.
    engine::Ref<engine::Transform> tfHp;
    // Shows the number; optional.
    engine::Ref<engine::Text> txHp;
    // The full value; 0 or less means not yet set.
    float maxValue = -1;
    // False: the fill runs along x; true: along y.
    bool scaleY = false;

    void Awake() override;
    using BaseProcessBar::SetMaxValue;
    using BaseProcessBar::SetProcessBarValue;
    void SetMaxValue(float max_value) override;
    // Ignored until a maximum is set.
    void SetProcessBarValue(float value) override;
    void SetTxHp(int hp) override;
};

}  // namespace game
