#pragma once
// Keeps input meant for the level off a result card: for a moment after the card appears a
// transparent shield lies over it, so a tap or a key (bound through KeyboardControls, which
// presses only what a finger could reach) that was aimed at the jump button does nothing on
// the card, and a finger put down meanwhile stays with the shield until it lifts. Presses
// that began before the card appeared already stay with what they pressed. Real time: the
// card stops game time.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class CardInputDelay : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> shield;  // over the whole card, taking touches
  float seconds = 0.5f;

  // The card has just been shown: the shield goes up for `seconds`.
  void Arm();
  bool Shielding() const;

 protected:
  void OnFrame() override;

 private:
  float armedAt_ = 0;
};
