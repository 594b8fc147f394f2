#pragma once
// FrameTimes: the last thing of every frame. While a picture is attached it draws the frame
// there; while recording it notes how long the frame took, from the end of the one before
// (the engine's step and the drawing), as a host's frame loop would see it.
#include <chrono>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/EngineService.h"

namespace bench {

class FrameTimes : public engine::EngineService {
  public:
    using Clock = std::chrono::steady_clock;

    int order() const override { return std::numeric_limits<int>::max(); }
    void EndFrame() override {
        if (draw) draw();
        const Clock::time_point now = Clock::now();
        if (_recording) _seconds.push_back(std::chrono::duration<double>(now - _last).count());
        _last = now;
    }

    // Frames from now on are timed.
    void Record() {
        _recording = true;
        _last = Clock::now();
    }
    void Stop() { _recording = false; }
    const std::vector<double>& seconds() const { return _seconds; }

    // Draws the frame; empty draws nothing.
    std::function<void()> draw;

  private:
    bool _recording = false;
    Clock::time_point _last;
    std::vector<double> _seconds;
};

}  // namespace bench
