#pragma once
// Keys for the on-screen controls of a panel, for players at a keyboard or a gamepad: each
// binding ("key=control"; pad buttons and stick sides as "pad:a", "pad:leftx+", see Input)
// presses the named control below this object as a finger on its centre would, so it does
// nothing while another panel covers the control. A walking control
// (LongPressButton) is held while its key is; any other button is clicked when its key goes
// down. With `playerBindings` the keys the player bound in the settings replace the panel's
// own for their controls; `playerKeysOf` lends a HUD control's player keys to one of this panel.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng
class LongPressButton;

class KeyboardControls : public eng::Component {
 public:
  std::vector<std::string> bindings;  // "key=control", e.g. "space=btnJump"
  bool playerBindings = false;
  // "control=hudControl": the keys the player bound to a HUD control also work this one.
  std::vector<std::string> playerKeysOf;

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  struct Binding {
    std::string key;
    int code = -1;  // the key's number, found once
    eng::Ref<eng::SceneObject> control;
    eng::Ref<LongPressButton> hold;
    eng::Ref<eng::Button> click;
  };
  void Resolve();
  bool FollowsSettings() const { return playerBindings || !playerKeysOf.empty(); }
  // The panel's bindings with the player's in place of those they replace.
  std::vector<std::string> EffectiveBindings() const;
  void ReleaseAll();
  // No other key bound to the same control is still down.
  bool LastKeyHeld(const Binding& released) const;
  bool HeldByKey(const LongPressButton* hold) const;
  void Release(LongPressButton* hold);
  std::vector<Binding> resolved_;
  std::vector<const LongPressButton*> keyHeld_;  // presses the keys made (a finger's stay its own)
  int bindingsGeneration_ = -1;
};
