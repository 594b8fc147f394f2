#pragma once
// Clock: the engine's one source of time, advanced only by Engine::Step. Times are kept in
// whole nanoseconds so that waits land on the same frame in every run: 500 ms at 60 frames
// per second is exactly 30 frames, never 31 because of rounding.
#include <cstdint>

namespace engine {

using Nanos = std::int64_t;

inline Nanos SecondsToNanos(double seconds) {
    return static_cast<Nanos>(seconds * 1e9 + (seconds >= 0 ? 0.5 : -0.5));
}
inline double NanosToSeconds(Nanos n) {
    return static_cast<double>(n) / 1e9;
}

struct Clock {
    Nanos scaled = 0;    // game time: advances by dt * timeScale
    Nanos unscaled = 0;  // advances by dt
    Nanos scaledDelta = 0;
    Nanos unscaledDelta = 0;
    Nanos real = 0;  // real time since start as the host reports it
    float timeScale = 1.f;
    std::int64_t frame = 0;  // frames started: Step counts the frame before running it

    void Advance(double dtSeconds, double realSeconds) {
        unscaledDelta = SecondsToNanos(dtSeconds);
        scaledDelta = SecondsToNanos(dtSeconds * timeScale);
        unscaled += unscaledDelta;
        scaled += scaledDelta;
        real = SecondsToNanos(realSeconds);
    }
};

}  // namespace engine
