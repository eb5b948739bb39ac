#pragma once

// Spans of wall time, in milliseconds.
namespace WallTime {
// Since a moment in ms since the epoch: 0 for a moment below 0 or after now (a clock set back).
double elapsedSince(double wallMs);
}  // namespace WallTime
