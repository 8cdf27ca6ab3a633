/*
 * Points the camera rig at the path marker first and at the cat once the marker reports IsReach,
 * while the zoom narrows independently. OnStart finds the rig and sets the opening size; without a
 * rig, OnFrame does nothing.
 */
#include "others/CameraFollow.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "others/CameraFollowObject.hpp"

struct CameraFollowFields {
  static bool Register() {
    return eng::ComponentDef<CameraFollow>("CameraFollow")
        .Field("VirtualCamera", &CameraFollow::VirtualCamera)
        .Field("TargetSize", &CameraFollow::TargetSize)
        .Field("CurSize", &CameraFollow::CurSize)
        .Field("Camerafollow", &CameraFollow::Camerafollow);
  }
};
[[maybe_unused]] static const bool registered = CameraFollowFields::Register();

void CameraFollow::OnStart() {
  if (!VirtualCamera) VirtualCamera = eng::Ref<eng::CameraRig>(GetComponent<eng::CameraRig>());
  eng::CameraRig* rig = VirtualCamera.get();
  if (!rig) {
    eng::LogError(object().path() + ": CameraFollow has no camera rig to drive");
    return;
  }
  rig->SetOrthographicSize(CurSize);
  CameraFollowObject* path = Camerafollow.get();
  if (!path) {
    eng::LogError(object().path() + ": CameraFollow has no camera path (Camerafollow); the camera follows the cat at once");
    return;
  }
  // The flight is what the camera shows until the hand-over, unless the level sets a target.
  if (!rig->follow) rig->SetFollow(&path->object());
}

void CameraFollow::OnFrame() {
  eng::CameraRig* rig = VirtualCamera.get();
  if (!rig) return;
  CameraFollowObject* path = Camerafollow.get();
  if (!path || path->IsReach) {
    // Looked up every frame, so a cat that appears late is still picked up; until then the rig
    // keeps its current target.
    if (PlayerObject* cat = LevelDataMgr::Instance()->Player()) rig->SetFollow(&cat->object());
  }
  if (CurSize > TargetSize) {
    // Closes a share of the remaining gap: from 15 towards 7, a 0.1 s frame gives 14.2. The clamp
    // stops a frame longer than a second from overshooting. The zoom only ever shrinks the size.
    CurSize += (TargetSize - CurSize) * eng::Clamp01(eng::Time::deltaTime());
    rig->SetOrthographicSize(CurSize);
  }
}
