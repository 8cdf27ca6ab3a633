#pragma once
// Drives a camera: follows a target with damping, an optional dead zone and bounds, and sets
// the camera's orthographic size. Runs after all frame updates, so whatever moved the target
// or changed the settings this frame is seen in the same frame.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class Camera;

class CameraRig : public Component {
 public:
  Ref<SceneObject> follow;     // none: the camera stays where it is
  Vec2 damping{0.3f, 0.3f};    // seconds to close 99% of the gap, per axis; 0 snaps
  float orthographicSize = 5;  // half the visible height, world units
  Vec2 offset{0, 0};           // where the view centre sits relative to the target
  Vec2 deadZone{0, 0};         // width and height of the box the target moves in freely
  bool confine = false;        // keep the view inside boundsMin..boundsMax
  Vec2 boundsMin{0, 0};
  Vec2 boundsMax{0, 0};
  bool snapOnStart = true;  // start centred on the target instead of gliding there
  Ref<Camera> camera;       // none: the camera on this object, else the main camera

  // Null stops following; a destroyed target is let go by itself (held by Ref).
  void SetFollow(SceneObject* target) { follow = Ref<SceneObject>(target); }
  void SetFollow(Transform* target);
  void SetOrthographicSize(float size) { orthographicSize = size; }
  // Jumps to the target at once.
  void Snap();

  void OnStart() override;
  void OnAfterFrame() override;

 private:
  Camera* Target();
  void Step(float dt, bool snap);
};

}  // namespace eng
