#pragma once
// The window's events in a windowed run: closing, focus, mouse and touch as fingers (in output
// pixels), keys, typed text and game controllers. Recorded as script lines when a recording is on.
namespace eng::render {

// Polls every pending event; false once the window asked to close. While the window is in the
// background and the game may not run there, waits until it comes back.
bool PollWindowEvents(long frame);

}  // namespace eng::render
