#pragma once
// Plays an animator controller on its object: parameters, the current state and its clip,
// transitions, playback speed, and clip events that call a named operation of a component
// of the object (see ComponentDef::Method).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class Animator : public Component {
 public:
  std::string controllerPath;  // resources path of the controller file
  float speed = 1;
  bool unscaledTime = false;  // UI animations may run while game time is frozen

  // Shares the controller, resets the parameters to its defaults and enters its default state; null stops animating.
  void SetController(std::shared_ptr<AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Sets a parameter; one the controller does not declare is kept too. Transitions see it at the next advance.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  // A parameter's value; false or 0 for one never set.
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Starts the named state from `normalizedTime`; an unknown name is logged.
  void Play(std::string_view state, float normalizedTime = 0);
  // Name of the current state; "" without a controller.
  const std::string& currentStateName() const;
  // Time in the current state over its clip length; counts on past 1 (2.5: 2.5 plays).
  float normalizedTime() const;
  bool IsInState(std::string_view name) const;

  // Advances by `dt` seconds (the frame hook calls this with the frame time).
  void Advance(float dt);

  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  float ParamValue(std::string_view name) const;
  void Enter(int state, float normalizedTime);
  void ApplyPose();
  void FireEvents(float from, float to);
  const AnimationClip* CurrentClip() const;

  std::shared_ptr<AnimatorController> controller_;
  std::vector<std::pair<std::string, float>> params_;  // bools stored as 0/1
  int state_ = -1;
  float stateTime_ = 0;  // seconds in the current state, scaled by speeds
  int enteredFrame_ = -1;
};

}  // namespace eng
