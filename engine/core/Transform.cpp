/*
 * Derives world placement from local values by walking up the parents, and turns world values back
 * into local ones. Nothing is cached, so a change to a parent shows at once below it, and a read
 * costs more the deeper the object lies. A change of parent goes through World::Reparent, which
 * keeps sibling lists, scene ids and activation in step.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace eng {

Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A determinant near zero, as a zero scale gives, has no usable inverse. The identity comes
  // back, so setPosition under such a parent stores the world x and y as local.
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  Affine2 r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// Scales, then rotates, then moves: position (5, 0), 90 degrees and scale (2, 1) send local (1, 0)
// to about (5, 2).
Affine2 Affine2::Make(Vec2 pos, float rotationDeg, Vec2 scale) {
  Affine2 m;
  float cs = 1, sn = 0;
  if (rotationDeg != 0) {
    cs = std::cos(rotationDeg * kDegToRad);
    sn = std::sin(rotationDeg * kDegToRad);
  }
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = pos.x;
  m.ty = pos.y;
  return m;
}

Affine2 Transform::localToWorld() const {
  Affine2 local = Affine2::Make(localPosition_.xy(), localRotation_, localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vec2 p = parent_->localToWorld().Apply(localPosition_.xy());
  // z is a plain sum up the chain, untouched by rotation and scale: parent z 3 and local z 2 give
  // 5.
  return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void Transform::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec2 p = parent_->localToWorld().Inverse().Apply(world.xy());
  localPosition_ = {p.x, p.y, world.z - parent_->position().z};
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::setRotation(float worldDeg) { localRotation_ = parent_ ? worldDeg - parent_->rotation() : worldDeg; }

Vec2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec2 ps = parent_->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  World::Get().Reparent(*owner_, newParent ? &newParent->object() : nullptr);
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // World scale 6 under a parent scale of 2 becomes local 3; a zero parent scale cannot be
    // divided out, so the world value is stored.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
  }
}

// Follows the first living child of each name and does not go back to try a twin. Empty parts and
// "." are skipped, so "a//b" equals "a/b" and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children()) {
      if (c->owner_->name() == part && !c->owner_->destroyed()) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return World::Get().RootIndex(*owner_);
  return parent_->children_.IndexOf(*this);
}

void Transform::SetAsLastSibling() {
  if (!parent_) {
    World::Get().MoveRootToEnd(*owner_);
    return;
  }
  // PushBack ignores an item still listed, so it is removed first: moving A in [A, B, C] leaves a
  // gap, and the next read gives [B, C, A].
  parent_->children_.Remove(*this);
  parent_->children_.PushBack(this);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace eng
