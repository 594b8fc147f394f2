#pragma once
// LoadingScreen: the start-up loading screen (LoadingManager) on a canvas over the app's
// screens: the app's picture and logo, a caption, the progress bar "_loading" (range 0 to 100,
// not draggable), the percentage "_loadingText" and the version "_versionText". It is shown
// from the first frame; the start-up glue sets its conditions and its 30 s maximum.
#include <memory>

#include "engine/core/GameObject.h"

namespace content {

inline constexpr int kLoadingSortingOrder = 100;
// The bar's pace until the start-up glue sets its own.
inline constexpr float kDefaultMaxTimeLoading = 30;

std::unique_ptr<engine::GameObject> BuildLoadingScreen();

}  // namespace content
