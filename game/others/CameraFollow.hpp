#pragma once
// Drives the level's camera rig: eases the zoom from CurSize towards TargetSize from the level
// start, follows the camera path's marker during the opening flight and, once the marker has
// arrived, the cat.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/CameraRig.hpp"

class CameraFollowObject;

class CameraFollow : public eng::Component {
 public:
  eng::Ref<eng::CameraRig> VirtualCamera;  // none: the rig on this object
  eng::Ref<CameraFollowObject> Camerafollow;

  float targetSize() const { return TargetSize; }
  float curSize() const { return CurSize; }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  friend struct CameraFollowFields;
  float TargetSize = 7;
  float CurSize = 15;
};
