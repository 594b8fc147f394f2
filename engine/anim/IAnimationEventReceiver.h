#pragma once
// IAnimationEventReceiver: implemented by a component that handles the animation events of the
// animator on its object. The animator calls every such component of its object, in component
// order, with the event's function name; a receiver ignores names it does not handle.
//
//     void Gun::OnAnimationEvent(const std::string& function) {
//         if (function == "EffectOn") EffectOn();
//     }
#include <string>

namespace engine {

class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    // Called when playback passes an event naming `function`.
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

}  // namespace engine
