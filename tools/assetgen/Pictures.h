#pragma once

#include <string>

#include "tools/assetgen/Figure.h"

namespace assetgen {

// The app's pictures other than the weapons. Each returns a finished picture; names and sizes are
// chosen by the caller (main.cpp) so that the list of outputs lives in one place.
namespace pictures {

// Picture-wide helpers shared by the drawings.
Raster Blank(int width, int height);
// Draws a figure fitted into the whole picture with the house outline and shadow, scaled to its size.
void Place(Raster& raster, const Figure& figure, const Box& target);
FigureStyle StyleFor(const Box& target);

// Effects.
Raster Spark(int size);
Raster ColourWheel(int size);

// Interface pieces.
Raster Button(int width, int height, Rgba colour);
Raster Panel(int width, int height, Rgba colour, float cornerRatio);
Raster CheckMark(int size);
Raster Lock(int size);
Raster AdBadge(int size);
Raster BulletIcon(int width, int height);
Raster BarFrame(int width, int height);
Raster BarFill(int width, int height, Rgba from, Rgba to);
Raster Star(int size, bool lit);
Raster Toggle(int width, int height, bool on);
// Setting icons: "sound", "vibrate", "flash", "shake"; off draws them greyed and struck through.
Raster SettingIcon(int size, const std::string& setting, bool on);
Raster BackArrow(int size);
Raster ReloadIcon(int size);
Raster GearIcon(int size);
Raster InfoIcon(int size);
Raster CloseIcon(int size);
Raster EyeIcon(int size, bool open);
Raster NoInternetIcon(int size);
Raster FamilyCard(int width, int height, const Figure& weapon, Rgba colour);
Raster UnlockBurst(int size);
Raster Logo(int size);
Raster LoadingBackground(int width, int height);

// Cross-promotion and house ads of the made-up apps 1 to 3.
Raster AppIcon(int app, int size);
Raster AppBanner(int app, int width, int height);
// A full-screen ad; `rewarded` adds a gift emblem.
Raster FullScreenAd(int app, int width, int height, bool rewarded);
Raster NativeImage(int app, int width, int height);
Raster WelcomeBack(int width, int height);

}  // namespace pictures

}  // namespace assetgen
