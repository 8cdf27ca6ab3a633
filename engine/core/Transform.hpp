#pragma once
// Placement of a scene object in a parent-child tree. Rotation is about the z axis, in
// degrees. World values are derived from the parent chain on request.
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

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
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) { localScale_ = s; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float deg) { localRotation_ = deg; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDeg);
  Vec2 lossyScale() const;
  void Translate(Vec3 delta) { setPosition(position() + delta); }

  Affine2 localToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }

  Transform* parent() const { return parent_; }
  // Moves under `newParent` (nullptr: a root of the object's scene). With
  // worldPositionStays the world placement is kept, else the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* root();
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec2 localScale_{1, 1};
  float localRotation_ = 0;
};

}  // namespace eng
