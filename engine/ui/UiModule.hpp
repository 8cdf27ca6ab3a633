#pragma once
// Plugs the UI into the engine. Call Install() once before App::Init (the game does it from
// its start-up code); it
//   - registers the UI component types for data files and the UI animation properties,
//   - adds the "ui" module: at init the screen size becomes the window size of the command
//     line; at the start of every frame, after input, it lifts the fingers of last frame's
//     scripted text taps and runs the current event system's pass (RunEventPass),
//   - registers the handlers of scripted presses, text taps and drags,
//   - adds "controls" and "texts" to the state dump.
// The renderer draws the UI with Canvas::DrawAll(painter) after the world.
namespace eng::ui {

// Idempotent: a second call does nothing.
void Install();
// What the module does at the start of a frame (tests call it directly).
void RunEventPass();

}  // namespace eng::ui
