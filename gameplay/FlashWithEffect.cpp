/*
 * Forwards both switches to the shared FlashlightPlugin, which swallows any std::exception the
 * plug-in call raises.
 */
#include "gameplay/FlashWithEffect.h"

#include "gameplay/FlashlightPlugin.h"

namespace game {

void FlashWithEffect::FlashOn() {
    FlashlightPlugin::Instance()->TurnOn();
}

void FlashWithEffect::FlashOff() {
    FlashlightPlugin::Instance()->TurnOff();
}

}  // namespace game
