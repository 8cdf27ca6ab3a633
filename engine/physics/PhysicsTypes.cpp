/*
 * Describes the physics components to the component registry: each name in a data file is bound to
 * a member, in places with the range its numbers belong in. The body type has a codec of its own,
 * since it is written as a word or a number. The 2D colliders share one set of fields, added by a
 * single helper before each one's own. The strings are what scene and template files contain, so
 * renaming one breaks the files that use it.
 */
#include "engine/physics/PhysicsTypes.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/BoxCollider3D.hpp"
#include "engine/physics/BuoyancyEffector2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/physics/RigidBody3D.hpp"

namespace eng {

// Body types are written by name in data files ("Kinematic"); numbers work too.
template <>
struct FieldCodec<BodyType> {
  // Numbers follow the order of the enum: 0 is Dynamic, 1 Kinematic, 2 Static, so reordering
  // BodyType changes what existing files mean. Names must match in case; "kinematic" ends at the
  // error. `out` is written only on success.
  static bool Read(const Json& v, BodyType& out, BuildContext&, std::string& err) {
    // The range is checked before the cast, because a cast of 3 would make a BodyType that is none
    // of the three. A number with a fraction part, such as 1.0, is not an integer to the JSON
    // library and is refused too.
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 2) return out = static_cast<BodyType>(v.get<int>()), true;
    if (v.is_string()) {
      std::string s = v.get<std::string>();
      if (s == "Dynamic") return out = BodyType::Dynamic, true;
      if (s == "Kinematic") return out = BodyType::Kinematic, true;
      if (s == "Static") return out = BodyType::Static, true;
    }
    return err = "expected \"Dynamic\", \"Kinematic\" or \"Static\"", false;
  }
};

namespace {
// What a data file may give the physics: past these the solver's sums turn to infinity or NaN
// (a negative friction or density, a gravity scale of 1e30), far past any real material.
constexpr FieldRange kFriction{0, 100};
// At 1 a bounce gives back the full speed; above it each bounce would add energy.
constexpr FieldRange kBounciness{0, 1};
// Shared by the colliders and the buoyancy effector, so both are held to one scale.
constexpr FieldRange kDensity{0, 1e6};
// Negative values are allowed: at -1 a body falls upwards, at 0 it ignores gravity.
constexpr FieldRange kGravityScale{-100, 100};
// Also bounds the drags of the buoyancy effector. Below zero, damping would speed a body up
// instead of slowing it.
constexpr FieldRange kDamping{0, 1000};
// For box sizes and the circle's radius; zero is within the range, negative extents are not.
constexpr FieldRange kSize{0, kMaxWorldUnits};
// Offsets, centres and the surface level may lie on either side of the origin, hence the range
// that mirrors kSize.
constexpr FieldRange kPlace{-kMaxWorldUnits, kMaxWorldUnits};
}  // namespace

void PhysicsTypes::Register() {
  // The fields every collider has (a lambda here shares this friend's access).
  auto colliderFields = []<class T>(ComponentDef<T> def) {
    // These are pointers to members of the base Collider2D, so one list serves each collider type
    // passed in.
    def.Field("isTrigger", &Collider2D::isTrigger_)
        .Field("friction", &Collider2D::friction_, kFriction)
        .Field("bounciness", &Collider2D::bounciness_, kBounciness)
        .Field("density", &Collider2D::density_, kDensity)
        .Field("offset", &Collider2D::offset_, kPlace);
    // Hands back the definition with its concrete type, so the caller can go on with fields only
    // that collider has, as "radius" for the circle.
    return def;
  };
  (void)static_cast<bool>(ComponentDef<RigidBody2D>("RigidBody2D")
                              .Field("bodyType", &RigidBody2D::bodyType_)
                              .Field("mass", &RigidBody2D::mass_)
                              .Field("useAutoMass", &RigidBody2D::useAutoMass_)
                              .Field("gravityScale", &RigidBody2D::gravityScale_, kGravityScale)
                              .Field("fixedRotation", &RigidBody2D::fixedRotation_)
                              .Field("linearDamping", &RigidBody2D::linearDamping_, kDamping)
                              .Field("angularDamping", &RigidBody2D::angularDamping_, kDamping)
                              .Field("continuousCollision", &RigidBody2D::continuousCollision_)
                              .Field("velocity", &RigidBody2D::velocity_));
  (void)static_cast<bool>(
      colliderFields(ComponentDef<BoxCollider2D>("BoxCollider2D")).Field("size", &BoxCollider2D::size_, kSize));
  (void)static_cast<bool>(
      colliderFields(ComponentDef<CircleCollider2D>("CircleCollider2D")).Field("radius", &CircleCollider2D::radius_, kSize));
  (void)static_cast<bool>(
      colliderFields(ComponentDef<PolygonCollider2D>("PolygonCollider2D")).Field("points", &PolygonCollider2D::points_));
  (void)static_cast<bool>(colliderFields(ComponentDef<EdgeCollider2D>("EdgeCollider2D"))
                              .Field("points", &EdgeCollider2D::points_)
                              .Field("loop", &EdgeCollider2D::loop_));
  (void)static_cast<bool>(ComponentDef<BuoyancyEffector2D>("BuoyancyEffector2D")
                              .Field("density", &BuoyancyEffector2D::density, kDensity)
                              .Field("linearDrag", &BuoyancyEffector2D::linearDrag, kDamping)
                              .Field("angularDrag", &BuoyancyEffector2D::angularDrag, kDamping)
                              .Field("surfaceLevel", &BuoyancyEffector2D::surfaceLevel, kPlace));
  (void)static_cast<bool>(ComponentDef<RigidBody3D>("RigidBody3D")
                              .Field("velocity", &RigidBody3D::velocity_)
                              .Field("useGravity", &RigidBody3D::useGravity_)
                              .Field("isKinematic", &RigidBody3D::isKinematic_)
                              .Field("mass", &RigidBody3D::mass_));
  (void)static_cast<bool>(ComponentDef<BoxCollider3D>("BoxCollider3D")
                              .Field("size", &BoxCollider3D::size_, kSize)
                              .Field("center", &BoxCollider3D::center_, kPlace)
                              .Field("isTrigger", &BoxCollider3D::isTrigger_));
}

}  // namespace eng
