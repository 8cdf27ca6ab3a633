// Which side of the cat the bubble takes: the first clear one in the order above right, above
// left, below right, below left; the current side while it stays clear; another only when it
// is clear by the slack too; and with nothing clear, the least blocked one.
#include <gtest/gtest.h>

#include "ui/BubbleSide.hpp"

namespace {

constexpr eng::Rect kScreen{0, 0, 1000, 500};
constexpr BubbleSide kAboveRight{false, false}, kAboveLeft{false, true}, kBelowRight{true, false}, kBelowLeft{true, true};

// Bodies 200 x 80 around a cat at (500, 250): above reaches y 150..230, below 270..350.
std::array<eng::Rect, 4> Bodies(float catY = 250) {
  return {{{520, catY - 100, 200, 80}, {280, catY - 100, 200, 80}, {520, catY + 20, 200, 80}, {280, catY + 20, 200, 80}}};
}

}  // namespace

TEST(BubbleSide, TakesTheFirstClearSideInOrder) {
  const eng::Rect plate{0, 0, 560, 170};     // covers the left of both bodies above
  const eng::Rect thumbs{0, 330, 1000, 170};  // the controls' band at the bottom
  struct Case {
    const char* what;
    std::vector<eng::Rect> hud;
    BubbleSide expected;
  } cases[] = {
      {"nothing in the way", {}, kAboveRight},
      {"a piece over the right one above", {{650, 140, 100, 20}}, kAboveLeft},
      {"the plate over both above", {plate}, kBelowRight},
      {"the plate above and the thumbs below the right", {plate, {500, 300, 300, 50}}, kBelowLeft},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseBubbleSide(kAboveRight, Bodies(), kScreen, c.hud, 0), c.expected) << c.what;
  // Nowhere clear: the least blocked side, here the one above on the right under a sliver.
  EXPECT_EQ(ChooseBubbleSide(kBelowLeft, Bodies(), kScreen, {{700, 0, 300, 152}, {0, 0, 500, 250}, thumbs}, 0), kAboveRight);
}

TEST(BubbleSide, KeepsItsSideUntilAnotherIsClearByTheSlack) {
  const std::vector<eng::Rect> plate{{0, 0, 1000, 145}};  // 5 px above the bodies above
  EXPECT_EQ(ChooseBubbleSide(kBelowRight, Bodies(), kScreen, plate, 10), kBelowRight) << "above is clear, but by less than the slack";
  EXPECT_EQ(ChooseBubbleSide(kBelowRight, Bodies(), kScreen, plate, 4), kAboveRight) << "clear by the slack: back above";
  EXPECT_EQ(ChooseBubbleSide(kAboveRight, Bodies(), kScreen, plate, 10), kAboveRight) << "the current side needs no slack";
}

TEST(BubbleSide, OffScreenCountsAsBlocked) {
  EXPECT_EQ(ChooseBubbleSide(kAboveRight, Bodies(60), kScreen, {}, 0), kBelowRight) << "the top of the screen";
  std::array<eng::Rect, 4> atRightEdge = Bodies();
  for (eng::Rect& r : atRightEdge) r.x += 400;  // the right bodies reach past x 1000
  EXPECT_EQ(ChooseBubbleSide(kAboveRight, atRightEdge, kScreen, {}, 0), kAboveLeft);
  EXPECT_FLOAT_EQ(BlockedArea({950, 0, 100, 10}, kScreen, {}), 500) << "half of it off screen";
  EXPECT_FLOAT_EQ(BlockedArea({0, 0, 100, 10}, kScreen, {{0, 0, 10, 10}, {0, 0, 10, 10}}), 200) << "each piece counts";
}
