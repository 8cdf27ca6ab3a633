#pragma once
// Registers the physics components with the component registry, so scene and template
// files can name them and set their fields.
namespace eng {

struct PhysicsTypes {
  // Called once, by physics::Install (which guards against a second call).
  static void Register();
};

}  // namespace eng
