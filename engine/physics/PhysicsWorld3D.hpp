#pragma once
// The small 3D world: each physics step, every RigidBody3D falls and moves axis by axis,
// stopping at static boxes; then begun and ended touches are delivered to the
// Collision3DListener components of both objects.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class BoxCollider3D;
class RigidBody3D;
struct Box3;

class PhysicsWorld3D {
 public:
  // The one 3D world; lives to the end of the process.
  static PhysicsWorld3D& Get();

  // Moves every body, then delivers begins and ends; called by physics::Step, not by game code.
  void Step(float dt);

  // By the components as they are enabled and disabled. The world holds no ownership; removing a
  // body sends the ends of what it touched with the next step.
  void Add(RigidBody3D& rb);
  void Remove(RigidBody3D& rb);
  void Add(BoxCollider3D& box);
  void Remove(BoxCollider3D& box);

 private:
  friend class Engine;  // one per engine
  PhysicsWorld3D();
  struct Event {
    Ref<BoxCollider3D> mine, other;
    Vec3 normal;
    bool begin;
  };
  bool Blocks(const BoxCollider3D& box, const RigidBody3D& mover) const;
  void Move(RigidBody3D& rb, float dt);
  void Touches(RigidBody3D& rb);
  void Deliver();

  std::vector<RigidBody3D*> bodies_;
  std::vector<BoxCollider3D*> boxes_;
  std::vector<BoxCollider3D*> own_;  // scratch: the moving body's boxes
  std::vector<Event> events_;
};

}  // namespace eng
