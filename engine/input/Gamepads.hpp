#pragma once
// Game controllers through SDL's game controller API, in windowed runs: pads may be plugged
// in and out while the game runs; their buttons and axes feed Input under SDL's names and are
// recorded as script lines when a recording is on. Headless runs open none (they are
// deterministic); scripts feed them pad input instead.
union SDL_Event;

namespace eng::gamepads {

// Starts SDL's game controller support; pads already plugged in arrive as "added" events.
// True when open (also when already open); false, with a warning logged, when SDL cannot
// start the subsystem: the game plays on without pads.
bool Open();
// Closes every pad and releases what they held in Input; nothing when not open.
void Close();
// A controller event (plugged in or out, a button, an axis) at `frame`; false for any other.
bool HandleEvent(const SDL_Event& ev, long frame);
// Pads plugged in and opened now.
int ConnectedCount();

// Registers the App module (idempotent).
void Install();

}  // namespace eng::gamepads
