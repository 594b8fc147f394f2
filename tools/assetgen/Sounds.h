#pragma once

#include <cstdint>

#include "tools/assetgen/Arsenal.h"
#include "tools/assetgen/Wave.h"

namespace assetgen {

// The app's synthesised sounds. One-shot sounds start and end in silence; loops end where they start.
namespace sounds {

// A firearm's report and, after it, its action working (fully back at voice.ActionBack(), home
// at voice.cycle), as the weapon in hand shows it.
Wave Shot(const ShotVoice& voice, ActionKind action, std::uint64_t seed);
Wave StunCrackle(float pitch, std::uint64_t seed);
Wave Empty();
Wave Reload();
Wave BulletDrop();
Wave ButtonClick();
Wave ButtonClose();
Wave LobbyTheme();

}  // namespace sounds

}  // namespace assetgen
