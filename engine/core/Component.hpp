#pragma once
// Behaviour attached to a scene object. The engine calls the hooks at fixed moments:
// OnCreate when the object is first active, OnEnabled/OnDisabled as it is switched, OnStart
// before its first frame, then OnPhysicsStep (each 0.02 s step), OnFrame and OnAfterFrame.
// Contacts arrive after each physics step.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.hpp"

namespace eng {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public std::enable_shared_from_this<Component> {
 public:
  // Made by SceneObject::AddComponent or the builders; owned by its object, which the World owns.
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Its object and transform; valid for the component's whole life, also inside OnDestroyed.
  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  bool alive() const;  // false once it or its object is destroyed
  // Its own switch; the hooks run only while it is enabled and its object active.
  bool enabled() const { return enabled_; }
  // Runs OnEnabled/OnDisabled now when that changes whether it is live; a destroyed one: nothing.
  void setEnabled(bool on);
  // True between OnEnabled and OnDisabled.
  bool isActiveAndEnabled() const;
  // The registered type name it was made by from data; "" when added in code.
  const std::string& typeName() const { return typeName_; }

  template <class T>
  // Same as object().GetComponent<T>().
  T* GetComponent() const;

  // This component as `I` (Drawable, PointerHandler...) or null, found once: per-frame loops
  // ask it of every component, and a cast across the class tree is slow.
  template <class I>
  I* As();

  // Routines hosted by this component end when it is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one of its routines, or all of them.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Hooks.
  // Hooks, in order; see World for when each runs. Contacts come after each physics step.
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnAfterFrame() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerBegin(Collider2D& /*other*/) {}
  virtual void OnTriggerStay(Collider2D& /*other*/) {}
  virtual void OnTriggerEnd(Collider2D& /*other*/) {}
  virtual void OnCollisionBegin(const Collision2D& /*contact*/) {}
  virtual void OnCollisionEnd(const Collision2D& /*contact*/) {}

 private:
  friend class SceneObject;
  friend class World;
  friend class ObjectBuilder;
  SceneObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool destroyed_ = false;
  bool created_ = false;  // OnCreate has run
  bool started_ = false;  // OnStart has run
  bool live_ = false;     // OnEnabled has run without a matching OnDisabled

  static constexpr int kCastSlots = 6;
  static int NextCastSlot();
  uint8_t castsKnown_ = 0;
  void* casts_[kCastSlots] = {};
};

template <class I>
I* Component::As() {
  static const int slot = NextCastSlot();
  if (slot >= kCastSlots) return dynamic_cast<I*>(this);
  auto bit = static_cast<uint8_t>(1u << slot);
  if (!(castsKnown_ & bit)) {
    casts_[slot] = dynamic_cast<I*>(this);
    castsKnown_ |= bit;
  }
  return static_cast<I*>(casts_[slot]);
}

}  // namespace eng

#include "engine/core/SceneObject.hpp"

namespace eng {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace eng
