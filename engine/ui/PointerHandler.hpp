#pragma once
// Touch events as the event system delivers them. A component that wants them derives from
// PointerHandler as well as from Component and says which kinds it handles. Down, up, click
// and the drag events go to the nearest object, from the touched one upwards, with an
// enabled component handling that kind; enter and exit go to every object the finger comes
// onto or leaves.
#include <cstdint>

#include "engine/core/Math.hpp"

namespace eng {

class SceneObject;

enum class PointerEventKind : uint8_t { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };

using PointerEventMask = uint16_t;
constexpr PointerEventMask MaskOf(PointerEventKind kind) {
  return static_cast<PointerEventMask>(1u << static_cast<unsigned>(kind));
}
constexpr PointerEventMask operator|(PointerEventKind a, PointerEventKind b) { return MaskOf(a) | MaskOf(b); }
constexpr PointerEventMask operator|(PointerEventMask a, PointerEventKind b) { return a | MaskOf(b); }

struct PointerEventData {
  int pointerId = 0;             // finger id; scripted presses use ids of their own
  Vec2 position;                 // screen pixels
  Vec2 pressPosition;            // where the finger went down
  Vec2 delta;                    // movement since the last event pass
  SceneObject* hit = nullptr;    // what the ray hits now
  SceneObject* press = nullptr;  // what received the press
  bool dragging = false;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The kinds it takes (MaskOf(kind) | ...); asked at every event, so it may change at run time.
  virtual PointerEventMask HandledPointerEvents() const = 0;
  bool HandlesPointer(PointerEventKind kind) const { return (HandledPointerEvents() & MaskOf(kind)) != 0; }
  // A drag handler that answers false starts dragging on the first movement (sliders);
  // others wait until the finger has moved past the event system's threshold (scroll views,
  // so that a tap on a button inside them still clicks).
  virtual bool UsesDragThreshold() const { return true; }

  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}

  // Calls the handler of `kind`; a handler may take every kind here instead.
  virtual void Deliver(PointerEventKind kind, PointerEventData& data);
};

}  // namespace eng
