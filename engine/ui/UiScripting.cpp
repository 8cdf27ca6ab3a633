/*
 * Carries out scripted presses, text taps and drags by finding the topmost matching control.
 * Presses and taps become touches through Input, while a drag sets the slider's value directly.
 * The fingers that are down live in the current engine's State: a press stays until its release is
 * scripted, a tap until BeginFrame lifts it. BeginFrame must therefore run once per frame, before
 * the event pass.
 */
#include "engine/ui/UiScripting.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/UiFinder.hpp"
#include "engine/ui/UiLayout.hpp"

namespace eng {

namespace {

struct Finger {
  std::string name;  // control name for presses; empty for text taps
  int id;
  Vec2 position;
  bool shown = false;  // a text tap's finger has been through one event pass
};

struct State {
  std::vector<Finger> fingers;
  int nextId = UiScripting::kFirstPointerId;
};

State& st() { return Engine::Current().Get<State>(); }  // a run's fingers

bool centreOf(const SceneObject& obj, Vec2& out) {
  UiNode n;
  if (!UiLayout::Locate(obj, n)) return false;
  out = {n.screen.x + n.screen.w / 2, n.screen.y + n.screen.h / 2};
  return true;
}

SceneObject* named(const std::string& name) {
  return UiFinder::TopmostControl([&](SceneObject& o) { return o.name() == name; });
}

void putDown(std::string name, SceneObject& target) {
  Finger f{std::move(name), st().nextId++, {}};
  centreOf(target, f.position);
  // The finger lands on whatever a player would touch there; say so when that is not it.
  SceneObject* under = EventSystem::ControlAt(f.position);
  // A covered target is only warned about; the touch still goes down and lands on whatever is on
  // top.
  if (under != &target)
    LogWarning("script: \"" + target.name() + "\" is covered at its centre by " +
               (under ? "\"" + under->name() + "\"" : std::string("nothing that takes touches")));
  Input::TouchDown(f.id, f.position);
  st().fingers.push_back(std::move(f));
}

}  // namespace

void UiScripting::Install() { SetScriptUiHandlers({&UiScripting::Press, &UiScripting::TapText, &UiScripting::Drag}); }

bool UiScripting::Press(const std::string& name, bool down) {
  auto& fingers = st().fingers;
  // A control has at most one scripted finger, so pressing it again while held succeeds without a
  // second touch.
  auto held = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.name == name; });
  SceneObject* target = named(name);
  if (down) {
    if (!target) return false;
    if (held == fingers.end()) putDown(name, *target);
    return true;
  }
  if (held == fingers.end()) return target != nullptr;  // known, but not held: nothing to lift
  Vec2 at = held->position;
  // The control may have moved since the press, so the finger lifts at its present centre, or
  // where it went down if the control is no longer found.
  if (target) centreOf(*target, at);
  Input::TouchUp(held->id, at);
  fingers.erase(held);
  return true;
}

bool UiScripting::TapText(const std::string& text) {
  SceneObject* target = UiFinder::TopmostControl([&](SceneObject& o) {
    const TextGraphic* label = UiFinder::OwnLabel(o, true);
    // Matches the translated or the Chinese text, so one script works in either language.
    return label && (label->shownText() == text || label->text == text);
  });
  if (!target) return false;
  putDown("", *target);
  return true;
}

bool UiScripting::Drag(const std::string& name, float fraction) {
  SceneObject* target = UiFinder::TopmostControl([&](SceneObject& o) { return o.name() == name && o.GetComponent<Slider>(); });
  if (!target) return false;
  Slider* slider = target->GetComponent<Slider>();
  if (!slider->IsInteractable()) {
    LogWarning("script: slider \"" + name + "\" is not interactable; not dragged");
    // True means the slider was found, even though its value stays as it was.
    return true;
  }
  slider->SetNormalizedValue(fraction);
  return true;
}

// A tap made before frame N is marked shown in N, whose event pass sees it down; frame N+1 lifts
// it ahead of its own pass. Lifting it sooner would hide the touch from the events.
void UiScripting::BeginFrame() {
  auto& fingers = st().fingers;
  for (size_t i = 0; i < fingers.size();) {
    Finger& f = fingers[i];
    if (f.name.empty() && f.shown) {
      Input::TouchUp(f.id, f.position);
      // The next finger moves into slot i, so the index must not advance.
      fingers.erase(fingers.begin() + static_cast<long>(i));
      continue;
    }
    f.shown = true;
    ++i;
  }
}

// Forgets the fingers without sending TouchUp, and numbering restarts at kFirstPointerId.
void UiScripting::Reset() { st() = State{}; }

}  // namespace eng
