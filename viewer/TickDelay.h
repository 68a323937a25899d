#pragma once

// The delay between two ticks of the timer, in milliseconds, as the slider Tempo sets it.

namespace viewer {

inline constexpr int kMinTickDelay = 1;
inline constexpr int kMaxTickDelay = 100;
// At start and after Reset.
inline constexpr int kStartTickDelay = 1;

}  // namespace viewer
