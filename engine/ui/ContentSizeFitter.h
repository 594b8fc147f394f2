#pragma once
// ContentSizeFitter: makes its element as tall as the grid on it needs, so that a scrolling
// list's content grows with its entries.
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutController {
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    // Whether the height follows the grid's preferred height.
    FitMode verticalFit = FitMode::PreferredSize;

    // Sets the element's height to the grid's preferred height.
    void SetLayout() override;

  protected:
    void LiveChanged(bool live) final;
};

}  // namespace engine
