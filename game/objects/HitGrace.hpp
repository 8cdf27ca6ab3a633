#pragma once
// Which hazards have hurt the cat lately. A frog, a gear or a thrown bone that touches the cat
// may report its contact as beginning again and again while the push and the walk jostle the
// two (a frog running into a standing cat, a gear rolling over it); a player sees one touch,
// so the same hazard hurts again only once its grace time after a hit has passed.
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class HitGrace {
 public:
  static constexpr float kSeconds = 0.8f;

  // True, and noted, when `source` has not hurt the cat within kSeconds before `now`.
  bool Admit(eng::Component& source, float now);
  void Clear();

 private:
  struct Entry {
    eng::Ref<eng::Component> source;
    float at = 0;
  };
  // A few hazards at once at most; the oldest note gives way to a new one.
  std::array<Entry, 8> recent_;
};
