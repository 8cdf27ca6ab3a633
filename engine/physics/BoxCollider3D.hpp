#pragma once
// An axis-aligned box for the small 3D body: `size` around the object's position plus
// `center` (x and y scaled with the object; rotation is ignored). A box on an object without
// a RigidBody3D is a static obstacle.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {

struct Box3 {
  Vec3 min, max;
};

class BoxCollider3D : public Component {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) { size_ = s; }
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) { center_ = c; }
  bool isTrigger() const { return isTrigger_; }  // triggers neither block nor touch
  void setTrigger(bool on) { isTrigger_ = on; }

  // The box in world space with its object at `position`.
  // The first answers where the box would be with the object moved to `position` (a sweep step).
  Box3 WorldBox(Vec3 position) const;
  Box3 WorldBox() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend struct PhysicsTypes;
  Vec3 size_{1, 1, 1};
  Vec3 center_;
  bool isTrigger_ = false;
};

}  // namespace eng
