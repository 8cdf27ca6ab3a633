#pragma once
// The window's events in a windowed run: closing, focus, mouse and touch as fingers (in output
// pixels), keys, typed text and game controllers, all fed into Input. Recorded as script lines
// when a recording is on.
#include <functional>

#include "engine/core/Math.hpp"

namespace eng::window_events {

// How window coordinates map to output pixels.
struct WindowMetrics {
  float pixelDensity = 1;
  Vec2 outputSize{1280, 720};
};

// The renderer, which owns the window, tells how big its output is.
void SetMetricsSource(std::function<WindowMetrics()> source);
// What F11 and Alt+Enter do: the window's keys, not the game's.
void SetFullscreenToggle(std::function<void()> toggle);

// Adds the module that polls the window's events each frame (none in a headless run).
void Install();

// Polls every pending event; false once the window asked to close. While the window is in the
// background and the game may not run there, waits until it comes back.
bool PollWindowEvents(long frame);

}  // namespace eng::window_events
