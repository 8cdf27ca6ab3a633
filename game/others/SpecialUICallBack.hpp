#pragma once
// Base of the walking controls: its three callbacks answer the press, release and hold events
// of a LongPressButton. The binding is data: `pressButton` names the control (by default the
// LongPressButton on the same object) and is connected when this component is created.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Signal.hpp"

class PlayerObject;
class LongPressButton;

class SpecialUICallBack : public eng::Component {
 public:
  eng::Ref<PlayerObject> player;  // the level's cat, taken before the first frame
  eng::Ref<LongPressButton> pressButton;

  virtual void ButtonPressCallBack() {}
  virtual void ButtonReleseCallBack() {}
  virtual void ButtonHoldCallBack() {}

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;
  // Hands a new MoveCommand to the cat.
  static void SendMove(eng::Vec2 dir);

 private:
  eng::Signal<>::Token pressToken = 0, releaseToken = 0;
  eng::Signal<float>::Token holdToken = 0;
};
