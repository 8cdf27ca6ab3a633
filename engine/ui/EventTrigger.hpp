#pragma once
// Custom listeners for touch events on an object: a list of entries, each an event kind and
// the callbacks to run for it. Entries are only ever added; several may share a kind and run
// in the order they were added. The object counts as handling a kind once it has an entry
// for it (a trigger with only a click entry lets a press through to the control above).
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Signal.hpp"

namespace eng {

class EventTrigger : public Component, public PointerHandler {
 public:
  struct Entry {
    PointerEventKind kind;
    Signal<PointerEventData&> callback;
  };

  // A new entry for `kind`; add listeners to its callback. The entry lives as long as the trigger.
  Entry& AddEntry(PointerEventKind kind);
  const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }

  PointerEventMask HandledPointerEvents() const override { return mask_; }
  // Runs the entries of `kind` that existed when the event came; entries added meanwhile wait
  // for the next one.
  void Deliver(PointerEventKind kind, PointerEventData& e) override;

 private:
  std::vector<std::unique_ptr<Entry>> entries_;  // stable: callbacks may add entries
  PointerEventMask mask_ = 0;
};

}  // namespace eng
