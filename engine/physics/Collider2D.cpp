/*
 * Turns a collider's fields into Box2D fixtures and keeps them in step with its object. Enabling
 * only queues the collider; Attach picks the body, either the nearest RigidBody2D up the hierarchy
 * or a static one of its own, and BuildFixtures fills the world's shared scratch buffer through
 * BuildShapes and makes fixtures from it. Later changes try UpdateInPlace first, which overwrites
 * the shapes inside the existing fixtures, and otherwise remove and rebuild them.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/JsonValue.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/physics/ShapeBuffer.hpp"

namespace eng {

namespace {
constexpr float kMaxDensity = 1e6f;
}  // namespace

namespace {

// Compares without a tolerance: any difference, however small, counts as a shape that moved on its
// body.
bool sameFrame(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Switched off, it still owns the collider: its shapes are out of the simulation with it.
RigidBody2D* nearestBody(SceneObject& obj) {
  // Starts at the object itself, so its own body wins over one on a parent.
  for (Transform* t = &obj.transform(); t; t = t->parent())
    for (auto& c : t->object().components())
      if (auto* rb = dynamic_cast<RigidBody2D*>(c.get()); rb && rb->alive()) return rb;
  return nullptr;
}

// At density 1 the mass equals the area: a 2 x 3 box gives 6.
float shapeArea(const b2Shape& s) {
  b2MassData md;
  s.ComputeMass(&md, 1.0f);
  return md.mass;
}

}  // namespace

void Collider2D::OnEnabled() { PhysicsWorld::Get().Queue(*this); }

void Collider2D::OnDisabled() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Unqueue(*this);
  // Goes before the body is destroyed, which would free the fixtures and leave dangling pointers
  // here, and before rigidbody_ is cleared, since Detached is reported through it.
  RemoveShapes();
  w.Unlist(*this);
  ownBody_.Destroy();
  rigidbody_ = nullptr;
}

// Nobody hears of a destroyed collider's contacts any more (a disabled one reports the ends).
void Collider2D::OnDestroyed() { PhysicsWorld::Get().contacts().Forget(this); }

void Collider2D::setTrigger(bool on) {
  if (isTrigger_ == on) return;
  // A changed flag can't be applied in place: UpdateInPlace refuses fixtures whose sensor flag
  // differs, so ShapeChanged makes new ones.
  isTrigger_ = on;
  ShapeChanged();
}

void Collider2D::setOffset(Vec2 o) {
  offset_ = o;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  // Set first because nothing more happens here while Box2D is locked in a step or no shapes
  // exist; the flag lets SyncBeforeStep do the work later.
  shapesStale_ = true;
  if (hasShapes() && !PhysicsWorld::Get().box2d().IsLocked()) {
    b2Body* b = body();
    if (!UpdateInPlace()) {
      RemoveShapes();
      BuildFixtures(b, true);
    }
  }
}

void Collider2D::setFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
  // A Box2D contact keeps the friction mixed when it was created, so those already touching must
  // be told to mix it again.
  if (b2Body* b = body())
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetFriction();
}

void Collider2D::setBounciness(float r) {
  bounciness_ = r;
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(r);
  if (b2Body* b = body())
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetRestitution();
}

void Collider2D::setDensity(float d) {
  density_ = d;
  for (b2Fixture* fx : fixtures_) fx->SetDensity(d);
  // Changing a fixture's density leaves the body's mass as it was; the flag marks it for
  // recomputing.
  if (rigidbody_) rigidbody_->massStale_ = true;
}

b2Body* Collider2D::body() const {
  if (rigidbody_) return rigidbody_->body_.body();
  return ownBody_.body();
}

Affine2 Collider2D::CurrentFrame() const {
  // The body itself carries position and rotation, but Box2D bodies have no scale, so the scale is
  // built into the shapes.
  if (!rigidbody_ || &rigidbody_->object() == &object()) return Affine2::Make({0, 0}, 0, transform().lossyScale());
  // A child of the body's object: the chain of local placements, computed from local values
  // only so that a body moving in the world never looks like a shape moving on the body.
  Affine2 rel;
  const Transform* top = &rigidbody_->transform();
  for (const Transform* t = &transform(); t && t != top; t = t->parent())
    rel = Affine2::Make(t->localPosition().xy(), t->localRotation(), t->localScale()) * rel;
  // The body's scale goes on last, outside the local placements: with a body scaled by 2, a child
  // at local (1, 0) lands at (2, 0) in body space.
  return Affine2::Make({0, 0}, 0, top->lossyScale()) * rel;
}

void Collider2D::Attach() {
  PhysicsWorld& w = PhysicsWorld::Get();
  RigidBody2D* rb = nearestBody(object());
  if (rb && !rb->isActiveAndEnabled()) {
    RemoveShapes();
    ownBody_.Destroy();
    rigidbody_ = nullptr;
    w.Unlist(*this);
    return;
  }
  // A fixture can't move to another body. The old ones go while rigidbody_ still names their body
  // and ownBody_ still exists.
  if (rb != rigidbody_ || (!rb && !ownBody_)) RemoveShapes();
  b2Body* target = nullptr;
  if (rb) {
    ownBody_.Destroy();
    rb->EnsureBody();
    rigidbody_ = rb;
    target = rb->body_.body();
  } else {
    rigidbody_ = nullptr;
    if (!ownBody_) ownBody_.Create(object(), BodyType::Static, 0);
    target = ownBody_.body();
  }
  layer_ = object().layer();
  w.List(*this);
  // Same body as before: overwriting the shapes keeps current contacts going, where a rebuild
  // would end them and begin new ones.
  if (hasShapes() && UpdateInPlace()) return;
  RemoveShapes();
  BuildFixtures(target, true);
}

void Collider2D::RemoveShapes() {
  if (fixtures_.empty()) return;
  // Asks a fixture rather than body(), so they are destroyed on the body they were made on.
  b2Body* b = fixtures_.front()->GetBody();
  for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
  fixtures_.clear();
  area_ = 0;
  if (rigidbody_) rigidbody_->Detached(this);
}

// With reportFailure false only the "no usable shape" warning is withheld; a shape out of range is
// logged either way.
void Collider2D::BuildFixtures(b2Body* body, bool reportFailure) {
  if (!body) return;
  ShapeBuffer& buf = PhysicsWorld::Get().scratch();
  buf.Clear();
  frame_ = CurrentFrame();
  // Cleared before the build can fail, so an unusable shape isn't tried again every step; the next
  // field change marks it stale again.
  shapesStale_ = false;
  if (!BuildShapes(frame_, buf) || buf.shapeCount() == 0) {
    if (reportFailure) LogWarning(object().path() + ": " + typeName() + " has no usable shape (too small or flat)");
    return;
  }
  if (!buf.WithinRange(static_cast<float>(kMaxWorldUnits))) {
    LogError(object().path() + ": " + typeName() + " reaches beyond the world's range; it has no shape");
    return;
  }
  b2FixtureDef def;
  // A density far past any material would overflow the body's mass and inertia.
  def.density = std::isfinite(density_) ? std::clamp(density_, 0.0f, kMaxDensity) : 1.0f;
  // Set from code as well as from files: a negative friction or bounciness turns the contact
  // sums into NaN.
  def.friction = std::isfinite(friction_) ? std::clamp(friction_, 0.0f, 100.0f) : 0.4f;
  // std::clamp would pass NaN through, hence the isfinite test: 1.5 becomes 1, NaN becomes 0.
  def.restitution = std::isfinite(bounciness_) ? std::clamp(bounciness_, 0.0f, 1.0f) : 0.0f;
  def.isSensor = isTrigger_;
  // The way back from a fixture to its collider, for queries and the layer filter.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  area_ = 0;
  // Polygons first, then the circle: UpdateInPlace relies on this order. CreateFixture copies the
  // shape, so the scratch buffer can be reused.
  for (const b2PolygonShape& p : buf.polygons()) {
    def.shape = &p;
    fixtures_.push_back(body->CreateFixture(&def));
    area_ += shapeArea(p);
  }
  if (buf.hasCircle()) {
    def.shape = &buf.circle();
    fixtures_.push_back(body->CreateFixture(&def));
    area_ += shapeArea(buf.circle());
  }
  if (!buf.chain().empty()) {
    // Box2D chains are one-sided; the same chain once each way round stops bodies from
    // both sides and still lets them slide smoothly over the joints.
    std::vector<b2Vec2>& v = buf.chain();
    int n = static_cast<int>(v.size());
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) std::reverse(v.begin(), v.end());
      b2ChainShape chain;
      if (buf.chainLoop()) {
        chain.CreateLoop(v.data(), n);
      } else {
        // Neighbours for the open ends, continuing the end segments straight on: points (0, 0) and
        // (1, 0) give (-1, 0) before. Needs at least two points.
        b2Vec2 before = v[0] + (v[0] - v[1]);
        b2Vec2 after = v[n - 1] + (v[n - 1] - v[n - 2]);
        chain.CreateChain(v.data(), n, before, after);
      }
      def.shape = &chain;
      fixtures_.push_back(body->CreateFixture(&def));
    }
  }
  if (isTrigger_) area_ = 0;
  if (rigidbody_) rigidbody_->Attached(this);
}

// Every check comes before the first write, so on false the fixtures are untouched and the caller
// can rebuild them. Chains are always refused.
bool Collider2D::UpdateInPlace() {
  b2Body* b = body();
  if (!b || fixtures_.empty()) return false;
  ShapeBuffer& buf = PhysicsWorld::Get().scratch();
  buf.Clear();
  Affine2 frame = CurrentFrame();
  if (!BuildShapes(frame, buf) || !buf.chain().empty()) return false;
  size_t polys = buf.polygons().size();
  // Count and kinds must match in order: two polygons and a circle need exactly three fixtures,
  // the circle last.
  if (static_cast<size_t>(buf.shapeCount()) != fixtures_.size()) return false;
  for (size_t i = 0; i < fixtures_.size(); ++i) {
    b2Shape::Type want = i < polys ? b2Shape::e_polygon : b2Shape::e_circle;
    if (fixtures_[i]->GetType() != want || fixtures_[i]->IsSensor() != isTrigger_) return false;
  }
  area_ = 0;
  for (size_t i = 0; i < polys; ++i) {
    *static_cast<b2PolygonShape*>(fixtures_[i]->GetShape()) = buf.polygons()[i];
    area_ += shapeArea(buf.polygons()[i]);
  }
  if (buf.hasCircle()) {
    *static_cast<b2CircleShape*>(fixtures_.back()->GetShape()) = buf.circle();
    area_ += shapeArea(buf.circle());
  }
  if (isTrigger_) area_ = 0;
  frame_ = frame;
  shapesStale_ = false;
  // Same pose: refreshes the broad-phase boxes of the changed shapes; contacts carry on.
  b->SetTransform(b->GetPosition(), b->GetAngle());
  // Attached isn't called on this path, so the changed mass is flagged here.
  if (rigidbody_) rigidbody_->massStale_ = true;
  return true;
}

void Collider2D::SyncBeforeStep() {
  if (fixtures_.empty() && !shapesStale_) return;
  if (object().layer() != layer_) {
    // Stored before refiltering, because the filter works from the colliders' layers.
    layer_ = object().layer();
    for (b2Fixture* f : fixtures_) f->Refilter();
  }
  // A body moving through the world leaves this frame unchanged, so the usual step ends here.
  if (!shapesStale_ && sameFrame(CurrentFrame(), frame_)) return;
  b2Body* b = body();
  if (UpdateInPlace()) return;
  RemoveShapes();
  BuildFixtures(b, false);
}

Rect Collider2D::bounds() const {
  if (fixtures_.empty()) return {};
  b2AABB box{b2Vec2(0, 0), b2Vec2(0, 0)};
  // The first part replaces the zero box instead of joining it; otherwise a collider far from the
  // origin would have bounds reaching back to it.
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, xf, i);
      if (f->GetType() == b2Shape::e_polygon) {
        // Without Box2D's thin skin around polygons: the box the data described.
        b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
        part.lowerBound += skin;
        part.upperBound -= skin;
      }
      if (first) box = part;
      else box.Combine(part);
      first = false;
    }
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  // May create this collider's own fixtures, so it comes before the loop. Chains contain no point
  // in Box2D, so edges answer false.
  PhysicsWorld::Get().Flush();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

}  // namespace eng
