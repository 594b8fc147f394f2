/*
 * Buzzes the phone, reading the setting anew at each call.
 */
#include "gameplay/Vibrate.h"

#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/Vibration.h"

namespace game {

void Vibrate::OnVibration() {
    if (engine::PlayerPrefs::GetInt("vibrate", 1) == 1) Vibration::Vibrate(60);
}

}  // namespace game
