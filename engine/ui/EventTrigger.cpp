/*
 * Pairs an entry list with a mask of its kinds, so delivery is a scan of that list.
 */
#include "engine/ui/EventTrigger.hpp"

namespace eng {

EventTrigger::Entry& EventTrigger::AddEntry(PointerEventKind kind) {
  entries_.push_back(std::make_unique<Entry>(Entry{kind, {}}));
  mask_ = static_cast<PointerEventMask>(mask_ | MaskOf(kind));
  return *entries_.back();
}

void EventTrigger::Deliver(PointerEventKind kind, PointerEventData& e) {
  // An index, unlike an iterator, survives reallocation when a callback adds entries.
  for (size_t i = 0, n = entries_.size(); i < n; ++i)
    if (entries_[i]->kind == kind) entries_[i]->callback.Invoke(e);
}

}  // namespace eng
