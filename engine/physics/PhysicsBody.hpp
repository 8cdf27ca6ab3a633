#pragma once
// A Box2D body and the scene object whose transform it stands for. Before each step the
// body follows a transform that game code moved; after the step, bodies that the simulation
// moves write their pose back to the transform.
#include <cstdint>

#include "engine/core/Math.hpp"

class b2Body;

namespace eng {

class SceneObject;

enum class BodyType { Dynamic, Kinematic, Static };

class PhysicsBody {
 public:
  PhysicsBody() = default;
  ~PhysicsBody() { Destroy(); }
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // A body at the object's world pose. `owner` is kept as the body's user data.
  void Create(SceneObject& object, BodyType type, uintptr_t owner);
  // Destroys the body with its fixtures; the contact tracker records the ends.
  void Destroy();
  explicit operator bool() const { return body_ != nullptr; }
  b2Body* body() const { return body_; }
  SceneObject* object() const { return object_; }
  BodyType type() const { return type_; }
  // Changes a live Box2D body's type at once; without one, the type is kept for Create.
  void SetType(BodyType type);
  // Bodies with a fixed rotation leave the transform's rotation alone.
  void setWritesRotation(bool on) { writesRotation_ = on; }

  // Transform -> body, before a step of `dt`. A dynamic body jumps to a moved transform.
  // Other bodies are swept there over the step (as kinematic bodies), so that what stands
  // on a platform or gear is pushed along instead of being overlapped; a jump too long for
  // one step is a teleport.
  void FollowTransform(float dt);
  // Body -> transform after the step, for dynamic and kinematic bodies; ends a sweep.
  void AfterStep();

 private:
  friend class PhysicsWorld;
  void Remember();  // the transform's current pose is in step with the body

  b2Body* body_ = nullptr;
  SceneObject* object_ = nullptr;
  BodyType type_ = BodyType::Static;
  Vec2 syncedPos_;
  float syncedAngle_ = 0;  // degrees, as the transform holds it
  bool swept_ = false;
  bool writesRotation_ = true;
  Vec2 restoreVelocity_;
  float restoreSpin_ = 0;
  int listSlot_ = -1;  // in the world's list of bodies
};

}  // namespace eng
