// Vibrate: the short buzz of a shot, honouring the user's "vibrate" setting (1 on, missing
// reads as on). A scene component only so that the editor can place it; the operation is static.
#pragma once
#include "engine/core/Component.h"

namespace game {

class Vibrate : public engine::Component {
  public:
    // A 60 ms vibration when "vibrate" is 1; nothing otherwise.
    static void OnVibration();
};

}  // namespace game
