// Shapes, densities and masses from files that the physics library cannot sum up (its
// assertions stay on in Debian's build) are refused or brought into range before a body
// gets them. Found by the scene fuzzer.
#include <gtest/gtest.h>

#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "support/PhysicsScene.hpp"

using namespace eng;

namespace {

class PhysicsLimits : public PhysicsScene {};

TEST_F(PhysicsLimits, OverflowingShapesAreLeftOutAndHugeNumbersClamped) {
  const struct {
    const char* desc;
    const char* logged;
  } cases[] = {
      {R"({"name":"Huge","components":[{"type":"RigidBody2D"},{"type":"CircleCollider2D","radius":3e38}]})",
       "Huge(Clone): CircleCollider2D reaches beyond the world's range"},
      {R"({"name":"Scaled","scale":[1e6,1e6],"components":[{"type":"RigidBody2D"},
          {"type":"BoxCollider2D","size":[999999,999999],"offset":[999999,999999]}]})",
       "Scaled(Clone): BoxCollider2D reaches beyond the world's range"},
      {R"({"name":"Dense","components":[{"type":"RigidBody2D"},{"type":"BoxCollider2D","size":[1e5,1e5],"density":3e38}]})",
       nullptr},
      {R"({"name":"Heavy","components":[{"type":"RigidBody2D","useAutoMass":false,"mass":3e38},
          {"type":"BoxCollider2D","size":[1e5,1e5]}]})",
       nullptr},
  };
  for (const auto& c : cases) {
    log::Capture capture;
    Template tpl("Objects/Limits", Json::parse(c.desc));
    SceneObject* obj = Instantiate(tpl);
    ASSERT_NE(obj, nullptr) << c.desc;
    Steps(3);
    if (c.logged) {
      EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged)) << c.desc;
    }
    World::Get().Clear();
  }
}

}  // namespace
