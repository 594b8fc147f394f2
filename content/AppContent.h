#pragma once
// AppContent: the app's two scenes, registered with the engine by build index. The start-up
// scene holds the kit and stays loaded; the start-up glue loads the game scene next to it.
namespace content {

inline constexpr int kStartupScene = 0;
inline constexpr int kGameScene = 1;

void RegisterScenes();

}  // namespace content
