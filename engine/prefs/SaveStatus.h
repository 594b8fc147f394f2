#pragma once
// SaveStatus: whether what the person does reaches storage. Each place that keeps the app's
// files (the settings store, the browser's storage on the web) reports here when its writes
// start failing and when they succeed again; the app shows a notice while any of them fails.
// Main thread only.
#include <string_view>

namespace engine {

class SaveStatus {
  public:
    enum class Problem {
        None,
        // Out of space (or over a quota).
        Full,
        // Any other refusal: a read-only or missing disk, no permission, an I/O error.
        Unwritable,
    };

    // `source` names the reporter; Problem::None clears its report.
    static void Report(std::string_view source, Problem problem);
    // The problem to tell the person about: Full if any reporter is full, else Unwritable if any
    // cannot write, else None.
    static Problem Current();
    // Forgets every report (between sessions).
    static void Reset();
};

}  // namespace engine
