// The world camera and its rig: screen/world conversion, the main camera, following with
// damping, dead zone and bounds.
#include <cmath>

#include "engine/render/CameraRig.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Puts a rig on the fixture's camera object and lets it follow an empty target at the origin. The
// rig moves the camera when a frame runs, so tests set the target and the rig first, call Frame
// and then read the camera's position.
class CameraTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    target = World::Get().CreateObject("target");
    rig = cameraObject->AddComponent<CameraRig>();
    rig->SetFollow(target);
  }
  float CameraX() const { return cameraObject->transform().position().x; }
  SceneObject* target = nullptr;
  CameraRig* rig = nullptr;
};

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
  cameraObject->transform().setPosition({2, 1, -10});
  // The size is half the visible height: 180 pixels over 2 * 5 units gives 18.
  camera->orthographicSize = 5;  // 18 px per unit on a 320x180 output
  EXPECT_EQ(camera->WorldToScreen({2, 1}), (Vec2{160, 90}));
  EXPECT_EQ(camera->WorldToScreen({3, 2}), (Vec2{178, 72}));  // screen y grows downwards
  // The lower-left corner of the screen lies 160 / 18 units left of the camera and 90 / 18 = 5
  // units below it.
  Vec2 w = camera->ScreenToWorld({0, 180});
  EXPECT_NEAR(w.x, 2 - 160.0f / 18, 1e-4);
  EXPECT_NEAR(w.y, 1 - 5, 1e-4);
  Rect visible = camera->view().WorldRect();
  EXPECT_NEAR(visible.h, 10, 1e-4);
  EXPECT_NEAR(visible.w, 10 * 320.0f / 180, 1e-4);
}

TEST_F(CameraTest, MainCameraIsTheLiveOneWithHighestPriority) {
  EXPECT_EQ(Camera::Main(), camera);
  auto* other = World::Get().CreateObject("other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);  // same priority: the first enabled
  other->priority = 1;
  EXPECT_EQ(Camera::Main(), other);
  // An inactive object takes its camera out of the choice whatever its priority. It stays inactive
  // below, so destroying the first camera leaves none.
  other->object().SetActive(false);
  EXPECT_EQ(Camera::Main(), camera);
  World::Get().Destroy(cameraObject);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, StartsOnTheTargetThenFollowsWithDamping) {
  target->transform().setPosition({4, 2, 0});
  rig->damping = {1, 1};
  rig->orthographicSize = 7;
  Frame();
  // The first frame jumps to the target in spite of the damping, so a scene doesn't open with the
  // camera gliding in from elsewhere.
  EXPECT_FLOAT_EQ(CameraX(), 4);  // snapped at start
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
  EXPECT_FLOAT_EQ(cameraObject->transform().position().z, 0);

  target->transform().setPosition({14, 2, 0});
  Frame(0.1f);
  // 4.60517 is the natural logarithm of 100, so 1% of the gap remains once `damping` seconds have
  // passed. After 0.1 s about 63% of the 10 units remain, which puts the camera near x = 7.7.
  float expected = 4 + 10 * (1 - std::exp(-4.60517f * 0.1f));
  EXPECT_NEAR(CameraX(), expected, 1e-3);
  // Ten frames of 0.1 s make the full second. Because the decay is exponential, the result doesn't
  // depend on how the time is divided into frames.
  for (int i = 0; i < 9; ++i) Frame(0.1f);
  EXPECT_NEAR(CameraX(), 14 - 0.1f, 1e-2);  // 99% of the gap after `damping` seconds
  // Frozen game time holds the camera.
  target->transform().setPosition({30, 2, 0});
  float before = CameraX();
  Frame(0);
  EXPECT_FLOAT_EQ(CameraX(), before);
}

TEST_F(CameraTest, ZeroDampingSnapsAndOffsetFrames) {
  rig->damping = {0, 0};
  rig->offset = {1, 2};
  // Uses up the jump of the first frame, so that the next one shows what zero damping does by
  // itself.
  Frame();
  target->transform().setPosition({5, 5, 0});
  Frame();
  EXPECT_EQ(cameraObject->transform().position().xy(), (Vec2{6, 7}));
}

TEST_F(CameraTest, DeadZoneLetsTheTargetMoveFreely) {
  rig->damping = {0, 0};
  // The full size of the zone, so the target may stray 2 units sideways and 1 unit up or down
  // before the camera moves.
  rig->deadZone = {4, 2};
  Frame();
  target->transform().setPosition({1.5f, 0.5f, 0});
  Frame();
  EXPECT_EQ(cameraObject->transform().position().xy(), (Vec2{0, 0}));
  target->transform().setPosition({5, -3, 0});
  // The camera moves just far enough to bring the target back to the edge: x = 5 - 2 = 3 and y =
  // -3 + 1 = -2.
  Frame();
  EXPECT_EQ(cameraObject->transform().position().xy(), (Vec2{3, -2}));  // the target rests on the zone's edge
}

TEST_F(CameraTest, BoundsKeepTheViewInside) {
  rig->damping = {0, 0};
  rig->orthographicSize = 5;
  rig->confine = true;
  rig->boundsMin = {0, 0};
  rig->boundsMax = {100, 12};
  target->transform().setPosition({-20, 50, 0});
  Frame();
  // The view reaches about 8.89 units to each side, so the centre can't go further left than that.
  // Upwards it stops at 12 - 5 = 7.
  float halfWidth = 5 * 320.0f / 180;
  EXPECT_NEAR(CameraX(), halfWidth, 1e-4);
  EXPECT_NEAR(cameraObject->transform().position().y, 7, 1e-4);
  // A view 16 high can't fit into bounds 12 high, so no position satisfies both edges and the
  // middle, y = 6, is taken.
  rig->orthographicSize = 8;  // taller than the bounds: centred
  Frame();
  EXPECT_NEAR(cameraObject->transform().position().y, 6, 1e-4);
}

TEST_F(CameraTest, SwitchingTargetGlidesAndLostTargetHolds) {
  rig->damping = {0.5f, 0.5f};
  SceneObject* second = World::Get().CreateObject("second");
  second->transform().setPosition({10, 0, 0});
  Frame();
  // A new target doesn't bring back the jump of the first frame: after one frame the camera is on
  // its way, strictly between 0 and 10.
  rig->SetFollow(&second->transform());
  Frame();
  EXPECT_GT(CameraX(), 0);
  EXPECT_LT(CameraX(), 10);
  // The rig isn't told that its target is gone. The next frame has to notice it and leave the
  // camera where it is.
  World::Get().Destroy(second);
  float held = CameraX();
  Frame();
  EXPECT_FLOAT_EQ(CameraX(), held);
}

}  // namespace
