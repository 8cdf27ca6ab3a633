#pragma once
// Base of the opening and the closing story: an animation that a resting finger speeds up
// step by step (wrapping back to normal speed), and that a touch leaves once it has played to
// its end. The subclasses say what showing and leaving do.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/ui/BasePanel.hpp"

class PlotShowPanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override {}
  // Called by the story animation's events with the sound names stored in the clip.
  void PlayerSound(const std::string& soundName);

  // Adds the fields the panel templates set, and the event operation, to a subclass's
  // registration.
  template <class T>
  static eng::ComponentDef<T> Fields(eng::ComponentDef<T> def);

 protected:
  void OnFrame() override;
  // Runs in ShowMe before the labels are filled.
  virtual void OnShow() {}
  // Leaves the story.
  virtual void Excute() = 0;

 private:
  void UpdateInfo();
  float NormalizedTime() const;

  eng::Ref<eng::TextLabel> txtTip;
  eng::Ref<eng::TextLabel> txtSp;
  eng::Ref<eng::Animator> animator;
  float curSpeed = 1;
  float MaxSpeed = 0;
  float lastAccleTime = 0;
  float AccleCd = 1.2f;
  bool hasStory = false;  // the animator has a clip to play
  std::string spText;     // reused every frame, so the label refresh does not allocate
};

template <class T>
eng::ComponentDef<T> PlotShowPanel::Fields(eng::ComponentDef<T> def) {
  def.Field("txtTip", &PlotShowPanel::txtTip)
      .Field("txtSp", &PlotShowPanel::txtSp)
      .Field("animator", &PlotShowPanel::animator)
      .Field("MaxSpeed", &PlotShowPanel::MaxSpeed)
      .Method("PlayerSound", &PlotShowPanel::PlayerSound);
  return def;
}
