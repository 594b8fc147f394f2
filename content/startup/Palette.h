#pragma once
// Palette: the colours of the start-up screens and the kit's pop-ups, so that they read as one
// app: a dark blue-grey card on a dimmed screen, light text, a warm accent.
#include "engine/core/Math.h"

namespace content::palette {

inline constexpr engine::Color kDim{0, 0, 0, 0.72f};
inline constexpr engine::Color kCard{0.13f, 0.15f, 0.19f, 1};
inline constexpr engine::Color kText{0.95f, 0.96f, 0.98f, 1};
inline constexpr engine::Color kMutedText{0.70f, 0.73f, 0.78f, 1};
inline constexpr engine::Color kAccent{1.0f, 0.74f, 0.20f, 1};
inline constexpr engine::Color kWarning{0.93f, 0.33f, 0.27f, 1};
// The card of a notice about something wrong: no internet, progress that cannot be saved.
inline constexpr engine::Color kNotice{0.42f, 0.09f, 0.09f, 0.96f};

}  // namespace content::palette
