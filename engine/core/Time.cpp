/*
 * Reads the current engine's clock afresh on each call and turns its nanosecond counts into float
 * seconds; the time scale and the frame number pass through unconverted.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
const Clock& clock() {
    return Engine::Current().clock();
}
}  // namespace

float Time::deltaTime() {
    return static_cast<float>(NanosToSeconds(clock().scaledDelta));
}
float Time::time() {
    return static_cast<float>(NanosToSeconds(clock().scaled));
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(NanosToSeconds(clock().unscaledDelta));
}
float Time::unscaledTime() {
    return static_cast<float>(NanosToSeconds(clock().unscaled));
}
float Time::timeScale() {
    return clock().timeScale;
}
// A negative scale is stored as 0, so -0.5 stops scaled time instead of turning it back.
void Time::setTimeScale(float scale) {
    Engine::Current().clock().timeScale = scale < 0 ? 0 : scale;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(NanosToSeconds(clock().real));
}
std::int64_t Time::frameCount() {
    return clock().frame;
}

}  // namespace engine
