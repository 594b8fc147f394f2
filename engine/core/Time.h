#pragma once
// Time: the read side of the engine clock, in seconds, as game code expects it.
#include <cstdint>

namespace engine {

class Time {
  public:
    // Seconds the last frame took, scaled by timeScale.
    static float deltaTime();
    // Game time since start, scaled.
    static float time();
    // The last frame's length, not scaled.
    static float unscaledDeltaTime();
    // Time since start, not scaled.
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    // Real seconds since start (the host's wall clock; simulated runs report simulated time).
    static float realtimeSinceStartup();
    // Frames started so far.
    static std::int64_t frameCount();
};

}  // namespace engine
