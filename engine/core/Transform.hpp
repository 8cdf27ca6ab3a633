#pragma once
// Placement of a scene object in a parent-child tree. Rotation is about the z axis, in
// degrees. World values are derived from the parent chain on request.
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/SiblingList.hpp"

namespace eng {

class SceneObject;

// 2D affine map: world = m * local + t.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: [a c; b d]
  float tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 Make(Vec2 pos, float rotationDeg, Vec2 scale);
};

class Transform {
 public:
  // Part of its SceneObject; never made or kept on its own.
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // The object it places.
  SceneObject& object() const { return *owner_; }

  // Local placement relative to the parent (z orders drawing only); plain values.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) { localScale_ = s; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float deg) { localRotation_ = deg; }

  // World placement, derived from the parent chain at each call; the setters keep the parent.
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDeg);
  Vec2 lossyScale() const;
  // Moves by `delta` in world units.
  void Translate(Vec3 delta) { setPosition(position() + delta); }

  // The map from this transform's local space to the world, and points through it.
  Affine2 localToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }

  // nullptr for a root.
  Transform* parent() const { return parent_; }
  // Moves under `newParent` (nullptr: a root of the object's scene). With
  // worldPositionStays the world placement is kept, else the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  // Children in sibling order; GetChild(i) needs i < childCount().
  size_t childCount() const { return children_.items().size(); }
  Transform* GetChild(size_t i) const { return children_.items()[i]; }
  const std::vector<Transform*>& children() const { return children_.items(); }
  // Child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  // The topmost transform above (itself for a root).
  Transform* root();
  // Position among its siblings (roots: among the world's roots); SetAsLastSibling draws it last.
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  // True when `other` is this transform or one above it.
  bool IsChildOf(const Transform* other) const;

 private:
  friend class SceneObject;
  friend class World;
  static int& SiblingSlot(Transform& t) { return t.siblingSlot_; }
  SceneObject* owner_;
  Transform* parent_ = nullptr;
  SiblingList<Transform, &Transform::SiblingSlot> children_;
  int siblingSlot_ = -1;  // its place in its parent's children, or in the world's roots
  Vec3 localPosition_{};
  Vec2 localScale_{1, 1};
  float localRotation_ = 0;
};

}  // namespace eng
