#pragma once
// LayoutRebuilder: runs the layout controllers (grids, content size fitters, aspect-ratio
// fitters), which set the RectTransforms of their element or its children. Every frame after
// LateUpdate it lays out every loaded scene, parents before children, so that what hosts draw,
// what end-of-frame routines read and what the next frame's pointer hits agree; code that
// needs the result at once calls ForceRebuildLayoutImmediate. The live controllers come from
// the UI registry, put in tree order again only when they or the hierarchy changed; what a
// controller writes costs nothing further unless it moves something (see Layout).
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class Component;
class RectTransform;

// A component that sets RectTransforms.
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    // Applies the layout now.
    virtual void SetLayout() = 0;
};

class LayoutRebuilder : public EngineService {
  public:
    // Before the services that read positions at the end of the frame.
    int order() const override { return -10; }
    // Lays out `root` and everything under it, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* root);

    // Lays out every loaded scene.
    void AfterLateUpdate() override;

  private:
    std::vector<Component*> _inOrder;
    std::uint64_t _membersVersion = 0;
    std::uint64_t _hierarchyVersion = 0;
    bool _sorted = false;
};

}  // namespace engine
