/*
 * Turns each frame's touches into pointer events on UI objects and sends typed text to the focused
 * field. Process matches touches to Pointer records by finger id and takes each through Press,
 * Move and Release, which hit-test the position and deliver events through send. Press fixes the
 * objects that take the press, click and drag; the later steps keep to those wherever the finger
 * goes. Hover is the exception and follows the finger.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiRaycaster.hpp"

namespace eng {

namespace {

std::vector<EventSystem*>& enabledSystems() {
  static std::vector<EventSystem*> all;
  return all;
}

bool finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Runs the handlers of `kind` on `obj`. Exit also reaches handlers that were hidden or
// disabled meanwhile, so a held control can end its press.
void send(SceneObject* obj, PointerEventKind kind, PointerEventData& data) {
  if (!obj || !obj->alive()) return;
  bool anyState = kind == PointerEventKind::Exit;
  const auto& comps = obj->components();
  // By index: a handler may add components to its own object.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->alive() || (!anyState && !c->isActiveAndEnabled())) continue;
    auto* h = c->As<PointerHandler>();
    if (h && h->HandlesPointer(kind)) h->Deliver(kind, data);
  }
}

}  // namespace

// With several systems enabled, the one enabled earliest wins and the others stay idle.
EventSystem* EventSystem::current() {
  for (EventSystem* e : enabledSystems())
    if (e->isActiveAndEnabled()) return e;
  return nullptr;
}

void EventSystem::ProcessCurrent() {
  if (EventSystem* e = current()) e->Process();
}

// Climbs from `start`, itself included, to the nearest object with an enabled handler of `kind`,
// so a hit on a plain child reaches the control around it. A null `start` gives null, which lets
// callers pass on a missed hit test unchecked.
SceneObject* EventSystem::FindHandler(SceneObject* start, PointerEventKind kind) {
  for (SceneObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      auto* h = c->As<PointerHandler>();
      if (h && h->HandlesPointer(kind)) return o;
    }
  }
  return nullptr;
}

SceneObject* EventSystem::ControlAt(Vec2 screenPoint) {
  SceneObject* hit = UiRaycaster::Raycast(screenPoint);
  if (!hit) return nullptr;
  // The whole chain is searched for Click before Down is tried, so an outer object that takes
  // clicks is preferred to a nearer one that only takes Down.
  for (PointerEventKind k : {PointerEventKind::Click, PointerEventKind::Down})
    if (SceneObject* o = FindHandler(hit, k)) return o;
  return hit;
}

EventSystem::Pointer* EventSystem::Find(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// Turns false while the finger is still down once a drag on another object has taken the touch
// over, because Move then resets the press.
bool EventSystem::IsPointerPressing(int pointerId) const {
  for (auto& p : pointers_)
    if (p.id == pointerId) return !p.ended && p.press;
  return false;
}

PointerEventData EventSystem::DataFor(const Pointer& p, SceneObject* hit, Vec2 delta) const {
  PointerEventData d;
  d.pointerId = p.id;
  d.position = p.position;
  d.pressPosition = p.pressPosition;
  d.delta = delta;
  d.hit = hit;
  d.press = p.press.get();
  d.dragging = p.dragging;
  return d;
}

void EventSystem::Process() {
  // While this is set, OnDisabled leaves pointers_ alone; a handler that disables this system
  // would otherwise clear the list in the middle of the loops below.
  processing_ = true;
  // Typed text goes to the field focused when it was typed, before this frame's taps move the focus.
  if (!Input::textEdits().empty())
    if (InputField* f = focusedInputField())
      for (const TextEdit& e : Input::textEdits()) {
        if (e.erase) f->DeleteBackward();
        else f->InsertText(e.text);
      }
  if (pointers_.capacity() < 16) pointers_.reserve(16);
  // Set again for each finger the input still reports, so a record left unmarked after the loop
  // belongs to a finger that has vanished.
  for (auto& p : pointers_) p.seen = false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);  // a copy: handlers may feed input
    Pointer* p = Find(t.fingerId);
    // A released record is kept while the input goes on reporting its finger, so that a second
    // pass over the same Ended touch does not release it twice.
    if (p && p->ended) {
      if (finished(t.phase)) {
        p->seen = true;  // already handled in an earlier pass
        continue;
      }
      *p = Pointer{};  // the same finger id, down again
      p->id = t.fingerId;
    }
    if (!p) {
      pointers_.push_back(Pointer{});
      p = &pointers_.back();
      p->id = t.fingerId;
    }
    p->seen = true;
    // A touch that is new and already Ended gets Press here and Release just below, so a tap
    // shorter than a frame still clicks.
    if (!p->started) Press(*p, t.position);
    else Move(*p, t.position);
    if (finished(t.phase)) Release(*p, t.position, t.phase == TouchPhase::Canceled);
  }
  // A finger that vanished without an Ended phase is released as canceled: its control gets Up but
  // no Click. Only then are the unmarked records removed.
  for (auto& p : pointers_)
    if (!p.seen && !p.ended) Release(p, p.position, true);
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
  processing_ = false;
}

void EventSystem::Press(Pointer& p, Vec2 pos) {
  p.position = p.pressPosition = pos;
  p.started = true;
  p.ended = false;
  p.dragging = false;
  p.eligibleForClick = true;
  SceneObject* hit = UiRaycaster::Raycast(pos);
  PointerEventData d = DataFor(p, hit, {});
  UpdateHover(p, hit, d);
  // The three targets are looked up separately and may differ: a control inside a draggable parent
  // takes the press and click while the parent takes the drag.
  SceneObject* down = FindHandler(hit, PointerEventKind::Down);
  SceneObject* click = FindHandler(hit, PointerEventKind::Click);
  SceneObject* drag = FindHandler(hit, PointerEventKind::Drag);
  // An object that only takes clicks still counts as pressed, so it can be selected and
  // IsPointerPressing reports it, though no Down is sent.
  p.press = Ref<SceneObject>(down ? down : click);
  p.click = Ref<SceneObject>(click);
  p.drag = Ref<SceneObject>(drag);
  p.dragUsesThreshold = true;
  if (drag) {
    // The first enabled Drag handler on the object decides whether the drag waits for the
    // threshold or starts with the first movement.
    for (auto& c : drag->components()) {
      auto* h = c->As<PointerHandler>();
      if (h && c->isActiveAndEnabled() && h->HandlesPointer(PointerEventKind::Drag)) {
        p.dragUsesThreshold = h->UsesDragThreshold();
        break;
      }
    }
  }
  // The data was built before the targets were known, so the press is filled in before Down goes
  // out.
  d.press = p.press.get();
  if (down) send(down, PointerEventKind::Down, d);
  SceneObject* pressed = p.press.get();
  // Pressing empty space or an object without a Selectable clears the selection, and with it the
  // focus of a text field.
  SetSelected(pressed && pressed->GetComponent<Selectable>() ? pressed : nullptr);
}

void EventSystem::Move(Pointer& p, Vec2 pos) {
  Vec2 delta = pos - p.position;
  // A finger held still needs no new hit test while what it is over stays shown (a drag
  // starts and goes on only with movement, too).
  if (delta == Vec2{}) {
    SceneObject* over = p.hover.get();
    // If the object under a still finger has been hidden, the move goes on so that hover passes to
    // whatever is there now.
    if (!over || over->activeInHierarchy()) return;
  }
  p.position = pos;
  SceneObject* hit = UiRaycaster::Raycast(pos);
  PointerEventData d = DataFor(p, hit, delta);
  UpdateHover(p, hit, d);
  SceneObject* drag = p.drag.get();
  if (!drag) return;
  if (!p.dragging) {
    // Measured from where the finger went down, not from its last position, so slow movement adds
    // up: with a threshold of 10, five steps of 2 in one direction start the drag.
    bool moved = p.dragUsesThreshold ? Vec2::Distance(pos, p.pressPosition) >= dragThreshold : !(delta == Vec2{});
    if (!moved) return;
    p.dragging = true;
    d.dragging = true;
    send(drag, PointerEventKind::BeginDrag, d);
    // An object that is both pressed and dragged keeps its press, so it can still be clicked when
    // the finger lifts over it.
    if (SceneObject* press = p.press.get(); press && press != drag) {
      // The drag takes the touch over: the control under the finger lets go without a click.
      send(press, PointerEventKind::Up, d);
      p.press.reset();
      p.eligibleForClick = false;
      d.press = nullptr;
    }
  }
  // The move that begins a drag also sends the first Drag, with the same delta.
  if (!(delta == Vec2{}) && p.drag.get()) send(p.drag.get(), PointerEventKind::Drag, d);
}

// The order is Up, Click, EndDrag, then the Exits; the targets are dropped last because each of
// these needs them or the data built from them.
void EventSystem::Release(Pointer& p, Vec2 pos, bool canceled) {
  Vec2 delta = pos - p.position;
  p.position = pos;
  SceneObject* hit = UiRaycaster::Raycast(pos);
  PointerEventData d = DataFor(p, hit, delta);
  if (SceneObject* press = p.press.get(); press && press->activeInHierarchy()) send(press, PointerEventKind::Up, d);
  SceneObject* click = p.click.get();
  // The finger must lift where the nearest Click handler is the one found at the press. Sliding
  // off a button and lifting elsewhere gives no click; sliding off and back does, unless a drag
  // took the touch over.
  if (!canceled && p.eligibleForClick && click && click->activeInHierarchy() &&
      FindHandler(hit, PointerEventKind::Click) == click)
    send(click, PointerEventKind::Click, d);
  if (p.dragging) send(p.drag.get(), PointerEventKind::EndDrag, d);
  UpdateHover(p, nullptr, d);  // a lifted finger is over nothing
  p.ended = true;
  p.dragging = false;
  p.eligibleForClick = false;
  p.press.reset();
  p.click.reset();
  p.drag.reset();
}

void EventSystem::ReleaseAll() {
  // Released as canceled, so held controls let go without a click before the records are dropped.
  for (auto& p : pointers_)
    if (!p.ended) Release(p, p.position, true);
  pointers_.clear();
}

void EventSystem::UpdateHover(Pointer& p, SceneObject* hit, PointerEventData& d) {
  SceneObject* old = p.hover.get();
  if (old == hit) return;
  auto parentOf = [](SceneObject* o) { return o->transform().parent() ? &o->transform().parent()->object() : nullptr; };
  // Exits climb from the old object and Enters from the new one, each stopping at the first
  // ancestor that holds both. Moving between two children of a panel therefore sends the panel
  // nothing.
  for (SceneObject* o = old; o; o = parentOf(o)) {
    if (hit && hit->transform().IsChildOf(&o->transform())) break;
    send(o, PointerEventKind::Exit, d);
  }
  for (SceneObject* o = hit; o; o = parentOf(o)) {
    if (old && old->transform().IsChildOf(&o->transform())) break;
    send(o, PointerEventKind::Enter, d);
  }
  p.hover = Ref<SceneObject>(hit);
}

void EventSystem::SetSelected(SceneObject* obj) {
  SceneObject* old = selected_.get();
  if (old == obj) return;
  // Stored before the callbacks, so they already see the new selection; the old object is
  // deselected before the new one is selected.
  selected_ = Ref<SceneObject>(obj);
  if (old)
    if (auto* s = old->GetComponent<Selectable>()) s->OnDeselect();
  if (obj)
    if (auto* s = obj->GetComponent<Selectable>()) s->OnSelect();
}

InputField* EventSystem::focusedInputField() const {
  SceneObject* s = selected_.get();
  InputField* f = s ? s->GetComponent<InputField>() : nullptr;
  // Being selected is not enough: a field that has given up its focus gets no typed text.
  return f && f->isFocused() ? f : nullptr;
}

void EventSystem::OnEnabled() { enabledSystems().push_back(this); }

void EventSystem::OnDisabled() {
  std::erase(enabledSystems(), this);
  if (!processing_) ReleaseAll();
}

void EventSystem::OnDestroyed() { std::erase(enabledSystems(), this); }

}  // namespace eng
