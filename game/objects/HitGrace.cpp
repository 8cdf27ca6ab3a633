/*
 * Keeps up to eight hazards with the time of their last admitted hit; a refused contact leaves
 * that time alone, so unbroken touching hurts again after 0.8 seconds.
 */
#include "objects/HitGrace.hpp"

bool HitGrace::Admit(eng::Component& source, float now) {
  Entry* slot = nullptr;
  for (Entry& e : recent_) {
    eng::Component* noted = e.source.get();
    if (noted == &source) {
      if (now - e.at < kSeconds) return false;
      e.at = now;
      return true;
    }
    // A free slot first, else the oldest note.
    if (!slot || (slot->source.get() && (!noted || e.at < slot->at))) slot = &e;
  }
  *slot = Entry{eng::Ref<eng::Component>(&source), now};
  return true;
}

void HitGrace::Clear() { recent_.fill(Entry{}); }
