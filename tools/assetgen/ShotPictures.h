#pragma once
// The pictures of a shot's moment: muzzle flashes (several of each kind, so that no two shots
// look alike), smoke puffs, and ejected casings and shells. Flashes point right, their base (the
// muzzle) a quarter in from the left edge, halfway down.
#include <cstdint>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Raster.h"

namespace assetgen::shot {

inline constexpr float kFlashBase = 0.25f;  // of the flash's width, from its left edge
inline constexpr int kFlashes = 4;       // "Textures/Effects/Shot/flash_1" ...
inline constexpr int kWideFlashes = 3;   // "Textures/Effects/Shot/flash_wide_1" ... (shotguns)
inline constexpr int kSmokePuffs = 3;    // "Textures/Effects/Shot/smoke_1" ...

// A flame burst of forward tongues; `wide` spreads them as a shotgun's blast does.
Raster Flash(int width, int height, std::uint64_t seed, bool wide);
Raster SmokePuff(int size, std::uint64_t seed);
// A spent case lying along x, its head at the left: brass, or a red plastic shotgun hull.
Raster Casing(int width, int height, bool shotgunShell);

// Every picture above under its resource name.
void AddPictures(Manifest& manifest);

}  // namespace assetgen::shot
