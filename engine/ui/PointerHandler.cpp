/*
 * Maps each event kind to its virtual method. Those methods do nothing by default, so a handler
 * overrides just the ones it wants, or replaces Deliver to receive all kinds in one place.
 */
#include "engine/ui/PointerHandler.hpp"

namespace eng {

void PointerHandler::Deliver(PointerEventKind kind, PointerEventData& data) {
  switch (kind) {
    case PointerEventKind::Down: OnPointerDown(data); break;
    case PointerEventKind::Up: OnPointerUp(data); break;
    case PointerEventKind::Click: OnPointerClick(data); break;
    case PointerEventKind::Enter: OnPointerEnter(data); break;
    case PointerEventKind::Exit: OnPointerExit(data); break;
    case PointerEventKind::BeginDrag: OnBeginDrag(data); break;
    case PointerEventKind::Drag: OnDrag(data); break;
    case PointerEventKind::EndDrag: OnEndDrag(data); break;
  }
}

}  // namespace eng
