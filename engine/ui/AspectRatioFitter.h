#pragma once
// AspectRatioFitter: keeps its element at a width-to-height ratio, for pictures whose shape
// is known only at run time (ad images). FitInParent makes the element as large as fits
// inside its parent, centred; EnvelopeParent as small as covers the parent.
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class AspectRatioFitter : public Component, public ILayoutController {
  public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    // How the ratio is applied.
    AspectMode aspectMode() const { return _aspectMode; }
    // Sets the mode and applies it at once.
    void setAspectMode(AspectMode mode);
    // Width divided by height.
    float aspectRatio() const { return _aspectRatio; }
    // Sets the ratio and applies it at once.
    void setAspectRatio(float ratio);

    // Applies the ratio when the element appears.
    void OnEnable() override;
    // Sizes the element by the mode and the ratio.
    void SetLayout() override;

  protected:
    void LiveChanged(bool live) final;

  private:
    AspectMode _aspectMode = AspectMode::None;
    float _aspectRatio = 1;
};

}  // namespace engine
