/*
 * Scores each candidate rectangle by how much of it is off screen or covered, then picks a side in
 * two passes: the first fully clear side in the fixed order wins, otherwise the least blocked one.
 */
#include "ui/BubbleSide.hpp"

#include <algorithm>

namespace {

float Overlap(const eng::Rect& a, const eng::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Above before below, and to the right (where the cat runs) before the left.
constexpr std::array<BubbleSide, 4> kSides = {{{false, false}, {false, true}, {true, false}, {true, true}}};

}  // namespace

float BlockedArea(const eng::Rect& body, eng::Rect screen, const std::vector<eng::Rect>& keepOut, float grow) {
  const eng::Rect r{body.x - grow, body.y - grow, body.w + 2 * grow, body.h + 2 * grow};
  float blocked = r.w * r.h - Overlap(r, screen);
  // Each piece adds its own overlap, so where pieces overlap each other the sum can exceed the
  // body's area.
  for (const eng::Rect& piece : keepOut) blocked += Overlap(r, piece);
  return blocked;
}

BubbleSide ChooseBubbleSide(BubbleSide current, const std::array<eng::Rect, 4>& bodies, eng::Rect screen,
                            const std::vector<eng::Rect>& keepOut, float slack) {
  const auto body = [&](BubbleSide side) { return bodies[static_cast<size_t>(side.index())]; };
  // The current side is tested without slack but gets no priority: an earlier side that is clear
  // with slack still wins.
  for (const BubbleSide& side : kSides)
    if (BlockedArea(body(side), screen, keepOut, side == current ? 0 : slack) <= 0) return side;
  float least = BlockedArea(body(current), screen, keepOut);
  BubbleSide best = current;
  for (const BubbleSide& side : kSides) {
    const float blocked = BlockedArea(body(side), screen, keepOut);
    // With 1000 blocked now, another side must be below 800; once one at 700 is taken, the next
    // must be below 560.
    if (blocked < 0.8f * least) {  // a side only a little better is not worth a jump
      least = blocked;
      best = side;
    }
  }
  return best;
}
