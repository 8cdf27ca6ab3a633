#pragma once
// The game's window as a player setting: full screen or not, changed from settings, F11 or
// Alt+Enter. A headless run has no window; it keeps the wish, so settings behave the same.
#include <functional>

namespace eng::display {

// Whether a real window is open (false headless and before the window exists).
bool HasWindow();
bool IsFullscreen();
// Switches the window to fill the screen (the desktop's mode) or back to its size. The
// listener hears every change, from any source.
void SetFullscreen(bool on);
void ToggleFullscreen();
void SetFullscreenListener(std::function<void(bool)> listener);

}  // namespace eng::display
