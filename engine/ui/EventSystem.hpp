#pragma once
// Routes touches to UI controls. Once a frame (the UI module calls ProcessCurrent after the
// input is read) it goes over every finger of eng::Input, each on its own, so one thumb can
// hold a walking button while the other taps jump:
//   - a finger going down hits the topmost raycast target; the nearest object from there up
//     that handles pointer-down gets it, and the finger stays with that object;
//   - moving on or off objects sends enter and exit to each object entered or left, so a
//     held control hears when the finger slides off it, or when it is hidden under the finger;
//   - lifting the finger sends up to the pressed object, a click when the finger is still
//     on the object that handles clicks for the press, end of drag, and exit;
//   - dragging starts on the nearest drag handler, at once for controls that want that
//     (sliders) or past `dragThreshold` pixels (scroll views, whose drag then takes the press
//     away from the button under the finger: no click).
// A finger that vanishes without lifting (input reset) gets up and exit but no click.
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace eng {

class InputField;

class EventSystem : public Component {
 public:
  float dragThreshold = 10;  // pixels

  // The first enabled event system, or null.
  static EventSystem* current();
  // Process() on the current event system; nothing without one.
  static void ProcessCurrent();
  // One pass over the touches of this frame.
  // One pass over the touches of this frame. Handlers may destroy objects, switch this system
  // off or feed input.
  void Process();

  // The control the last press selected (an input field being edited, a button...).
  SceneObject* selected() const { return selected_.get(); }
  // Moves the selection (null: none): the old control hears OnDeselect, the new one OnSelect;
  // setting the same object again changes nothing.
  void SetSelected(SceneObject* obj);
  // The selected input field while it is being edited, else null.
  InputField* focusedInputField() const;

  // The object that would take a tap at `screenPoint`: the nearest object at or above the hit
  // graphic that handles touches, else the hit object itself; null when nothing is hit.
  static SceneObject* ControlAt(Vec2 screenPoint);
  // The nearest object from `start` upwards with an enabled handler of `kind`.
  static SceneObject* FindHandler(SceneObject* start, PointerEventKind kind);
  // Whether the finger is down on a control (it hit something handling the press).
  // False for a finger it does not know or one already lifted.
  bool IsPointerPressing(int pointerId) const;

  // Switched off outside its own pass, it releases every finger (up and exit, no click).
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  struct Pointer {
    int id = 0;
    bool started = false;
    bool ended = false;  // lifted; kept until the touch leaves eng::Input
    bool seen = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool dragUsesThreshold = true;
    Vec2 position, pressPosition;
    Ref<SceneObject> hover, press, click, drag;
  };
  Pointer* Find(int id);
  void Press(Pointer& p, Vec2 pos);
  void Move(Pointer& p, Vec2 pos);
  void Release(Pointer& p, Vec2 pos, bool canceled);
  void ReleaseAll();
  void UpdateHover(Pointer& p, SceneObject* hit, PointerEventData& data);
  PointerEventData DataFor(const Pointer& p, SceneObject* hit, Vec2 delta) const;

  std::vector<Pointer> pointers_;
  Ref<SceneObject> selected_;
  bool processing_ = false;
};

}  // namespace eng
