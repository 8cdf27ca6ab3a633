// Shapes, densities and masses from files that the physics library cannot sum up (its
// assertions stay on in Debian's build) are refused or brought into range before a body
// gets them. Found by the scene fuzzer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "support/PhysicsScene.hpp"

using namespace eng;

namespace {

// Feeds JSON object descriptions through Template and Instantiate, then steps the world so that a
// bad shape or mass would reach the simulation. The first test uses values that become too large
// once multiplied, such as a size by a scale or an area by a density; the second uses single
// values outside their allowed range. Both walk a table of cases, with a new log capture and a
// cleared world for each, so no case sees another's messages or bodies.
class PhysicsLimits : public PhysicsScene {};

// Huge multiplies radius 1e5 by scale 100, giving 1e7, past the limit of 1e6 although the radius
// alone is within it. Dense covers 1e5 x 1e5 = 1e10 square units, and that times 3e38 no longer
// fits a float, whose largest value is about 3.4e38.
TEST_F(PhysicsLimits, OverflowingShapesAreLeftOutAndHugeNumbersClamped) {
  const struct {
    const char* desc;
    // Null means the case checks no message; it passes by being instantiated and stepped without a
    // failed assertion.
    const char* logged;
  } cases[] = {
      {R"({"name":"Huge","scale":[100,100],"components":[{"type":"RigidBody2D"},{"type":"CircleCollider2D","radius":1e5}]})",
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
    // Starts before the template is made, so messages from reading and from instantiating are both
    // caught.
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

// Values no material has are refused where the file is read, naming the file, object and key;
// the field keeps its default and the body stays in the world.
TEST_F(PhysicsLimits, PhysicsValuesOutOfRangeAreRefusedNamingTheKey) {
  const struct {
    // Only the elements of the components array; the loop wraps them in an object named Odd.
    const char* components;
    // The message without its prefix of template path and object name, which is the same for every
    // row.
    const char* logged;
  } cases[] = {
      {R"({"type":"RigidBody2D"},{"type":"BoxCollider2D","friction":-1})", "BoxCollider2D.friction: -1 is outside 0 to 100"},
      {R"({"type":"RigidBody2D"},{"type":"CircleCollider2D","bounciness":-0.5})",
       "CircleCollider2D.bounciness: -0.5 is outside 0 to 1"},
      {R"({"type":"RigidBody2D"},{"type":"BoxCollider2D","density":-3})", "BoxCollider2D.density: -3 is outside 0 to 1000000"},
      {R"({"type":"RigidBody2D","gravityScale":1e30},{"type":"BoxCollider2D"})",
       "RigidBody2D.gravityScale: 1e+30 is outside -100 to 100"},
      {R"({"type":"RigidBody2D","linearDamping":-50},{"type":"BoxCollider2D"})",
       "RigidBody2D.linearDamping: -50 is outside 0 to 1000"},
      {R"({"type":"RigidBody2D","angularDamping":-1},{"type":"BoxCollider2D"})",
       "RigidBody2D.angularDamping: -1 is outside 0 to 1000"},
      {R"({"type":"RigidBody2D"},{"type":"BoxCollider2D","size":[1,-2]})", "BoxCollider2D.size: -2 is outside 0 to 1000000"},
      {R"({"type":"RigidBody2D"},{"type":"CircleCollider2D","radius":-1})",
       "CircleCollider2D.radius: -1 is outside 0 to 1000000"},
      {R"({"type":"RigidBody2D"},{"type":"BoxCollider2D","offset":[0,-2e6]})",
       "BoxCollider2D.offset: a number beyond the world's range"},
      {R"({"type":"BoxCollider2D","isTrigger":true},{"type":"BuoyancyEffector2D","surfaceLevel":5e6})",
       "BuoyancyEffector2D.surfaceLevel: 5000000 is outside -1000000 to 1000000"},
      {R"({"type":"BoxCollider2D","isTrigger":true},{"type":"BuoyancyEffector2D","linearDrag":-9})",
       "BuoyancyEffector2D.linearDrag: -9 is outside 0 to 1000"},
  };
  for (const auto& c : cases) {
    log::Capture capture;
    std::string desc = std::string(R"({"name":"Odd","components":[)") + c.components + "]}";
    Template tpl("Objects/Odd", Json::parse(desc));
    SceneObject* obj = Instantiate(tpl);
    ASSERT_NE(obj, nullptr) << desc;
    Steps(10);
    // The object is named as in the file, without the (Clone) suffix that the shape errors of the
    // test above carry.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("Objects/Odd: Odd: ") + c.logged)) << desc;
    Vec3 p = obj->transform().position();
    // A NaN or infinity in the motion would spread to the position during the ten steps.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << desc;
    World::Get().Clear();
  }
}

}  // namespace
