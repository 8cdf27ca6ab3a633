#pragma once
// Where a speech bubble hangs from the one who speaks: above (its tail pointing down) or below
// (pointing up), reaching out to the right or to the left. A bubble near the top of the screen
// would slip under the HUD, so it takes the first side (in the order above right, above left,
// below right, below left) whose body lies on screen clear of the HUD's pieces. To change
// sides, the other one must be clear by `slack` pixels more, so a cat that hovers at the edge
// does not make its bubble flicker between two.
#include <array>
#include <vector>

#include "engine/core/Math.hpp"

struct BubbleSide {
  bool below = false;
  bool left = false;
  bool operator==(const BubbleSide&) const = default;
  // 0..3: above right, above left, below right, below left (the order the sides are tried in).
  int index() const { return (below ? 2 : 0) + (left ? 1 : 0); }
};

// `bodies[side.index()]` is the body's rect in screen pixels on that side; `keepOut` holds the
// HUD's pieces. When no side is clear: the one with the least area off screen or under the HUD
// (the current one unless another is clearly better).
BubbleSide ChooseBubbleSide(BubbleSide current, const std::array<eng::Rect, 4>& bodies, eng::Rect screen,
                            const std::vector<eng::Rect>& keepOut, float slack);

// The area of `r`, grown by `grow` at each side, outside `screen` plus its overlap with each of
// `keepOut`.
float BlockedArea(const eng::Rect& r, eng::Rect screen, const std::vector<eng::Rect>& keepOut, float grow = 0);
