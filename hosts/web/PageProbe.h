#pragma once
// PageProbe: what the page's test hook (window.gunsimTest) reads of the running app, so browser
// tests check what a person sees without reading pixels: where a shown control is, the bullets
// of the firearm in hand, the unlocked weapons, the full-screen ad and the log lines. Answers
// are JSON texts; positions are in screen (device) pixels.
#include <deque>
#include <memory>
#include <string>

#include "engine/log/LogSink.h"

namespace hosts {

class PageProbe : public engine::LogSink {
  public:
    // Keeps the last kKeptLines log lines.
    static constexpr std::size_t kKeptLines = 400;

    void Write(const engine::LogEntry& entry) override;

    // {"x": .., "y": .., "width": .., "height": .., "reachable": whether a tap there lands on
    // it} for the centre and size of the shown object of that name, or null.
    static std::string Control(const std::string& name);
    // {"gun": id|null, "bullets": n|null, "unlocked": [...], "ad": bool, "adClose": {x, y}|null,
    //  "loading": the loading bar (0 to 100) while it shows|null, "memory": the module's bytes,
    //  "lines": n, "log": [the lines from `fromLine` on]}.
    std::string State(std::size_t fromLine) const;

  private:
    std::deque<std::string> _lines;
    // Lines dropped from the front, so that line numbers stay those of the whole run.
    std::size_t _dropped = 0;
};

}  // namespace hosts
