// The camera frames low when the ground ahead lies well below the cat: wherever the rig's dead
// zone lets the view settle, that ground shows above the controls' band and the cat's head
// below the HUD; when both cannot show, the cat wins; on level ground nothing changes.
#include <gtest/gtest.h>

#include "others/CameraGroundFraming.hpp"

namespace {

struct Case {
  const char* what;
  float feet, ground;
  bool groundShows;  // false: the cat alone is kept in view
};

constexpr float kSize = 7, kDeadZone = 0.6f, kUsual = 0.5f;

TEST(CameraGroundFraming, EveryViewTheRigMaySettleOnShowsTheGroundAheadAndTheCat) {
  CameraGroundFraming framing;
  for (const Case& c : {Case{"on a plank", 8.65f, 5.28f, true}, Case{"on a ledge", 7.5f, 5.28f, true},
                        Case{"jumping off a plank", 11.15f, 4.3f, false}}) {
    SCOPED_TRACE(c.what);
    float goal = c.feet + framing.OffsetFor(c.feet, c.ground, kSize, kDeadZone, kUsual);
    EXPECT_LE(goal, c.feet + kUsual) << "never framed higher than the level's own offset";
    for (float centre : {goal - kDeadZone / 2, goal + kDeadZone / 2}) {
      float bottom = centre - kSize;
      float head = (c.feet + framing.catHeight - bottom) / (2 * kSize);
      EXPECT_LE(head, framing.headLine + 1e-4f) << "the cat's head below the HUD";
      if (c.groundShows) {
        EXPECT_GE((c.ground - bottom) / (2 * kSize), framing.controlBand - 1e-4f) << "the ground above the band";
      }
    }
  }
}

TEST(CameraGroundFraming, LevelGroundKeepsTheUsualOffset) {
  CameraGroundFraming framing;
  EXPECT_FLOAT_EQ(framing.OffsetFor(5.28f, 5.28f, kSize, 2.4f, kUsual), kUsual);
  EXPECT_FLOAT_EQ(framing.OffsetFor(5.28f, 4.9f, kSize, 2.4f, kUsual), kUsual) << "a shallow step down needs nothing";
}

}  // namespace
