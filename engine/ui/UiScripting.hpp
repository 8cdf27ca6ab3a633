#pragma once
// Replayed UI input (see engine/input/InputScript.hpp). A press by name puts a finger of its own
// (ids from kFirstPointerId) on the centre of the topmost active control with that object
// name, through eng::Input, so it takes the same way as a real finger and can overlap a held
// one; its release lifts that finger. A text tap does the same on the topmost active control
// whose own label reads the text, and lifts the finger on the next frame. A drag sets the
// named slider to a fraction of its range, as dragging its handle there would.
#include <string>

namespace eng {

class UiScripting {
 public:
  static constexpr int kFirstPointerId = 1000;

  // Registers the handlers with the script player.
  static void Install();
  // Each returns false when no active control matches (the script player reports the line);
  // a drag on a slider that is not interactable is logged and does nothing.
  static bool Press(const std::string& controlName, bool down);
  static bool TapText(const std::string& text);
  static bool Drag(const std::string& sliderName, float fraction);
  // Once a frame, before the event pass: lifts the fingers of the previous frame's text taps.
  static void BeginFrame();
  // Forgets held fingers (tests).
  static void Reset();
};

}  // namespace eng
