#pragma once
// Fits the speech bubble to its text: the text is broken into balanced lines no wider than
// `maxTextWidth` (so no line is left with a lone character), the bubble's picture grows
// around them with `padding`, its tail stays at `tailTip` beside the cat's head, and the
// bubble takes the dark or the light colour, whichever the text's colour reads on. Laid out
// again only when the text or its colour changes. Sits on the bubble object with its sprite.
// Every frame it stays clear of the HUD: where the body would slip under a piece of the HUD
// or off screen, the bubble hangs on another side of the cat (BubbleSide).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/text/TextBlock.hpp"
#include "ui/BubbleSide.hpp"

class GamePanel;

namespace eng {
class SpriteRenderer;
class WorldText;
}  // namespace eng

class BubbleFit : public eng::Component {
 public:
  eng::Ref<eng::WorldText> text;
  float maxTextWidth = 6;           // world units
  eng::Vec2 padding{0.35f, 0.28f};  // between the text and the bubble's edge
  eng::Vec2 tailTip{0.45f, 1.15f};  // in the parent's space (the cat's feet are 0, 0)
  eng::Vec2 tailTipBelow{0.45f, -0.1f};  // where the tail points from a bubble hung below
  float hudMargin = 0.012f;              // kept free around the HUD's pieces, of the screen's height
  eng::Color darkColor{0.17f, 0.12f, 0.1f, 1};
  eng::Color lightColor = eng::Color::White();

  // Lines of the current layout, and the text box they were fitted into.
  int lines() const { return lines_; }
  eng::Vec2 textBox() const { return box_; }
  // The bubble's body (its picture without tail and shadow) in the parent's space.
  eng::Rect body() const { return body_; }
  // The side of the cat it hangs on.
  BubbleSide side() const { return side_; }

  // Lays the bubble out for the label's text now.
  void Fit();

 protected:
  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  // The spaces the measured layout broke at become line feeds; false (and nothing changes)
  // when a line broke elsewhere than at a space or a line feed.
  bool FixWordBreaks();
  // The body's rect in the parent's space on `side`, and where the bubble's centre goes.
  eng::Rect BodyOn(BubbleSide side, eng::Vec2& centre) const;
  // Puts the picture and the text on the current side.
  void Lay();
  // Takes another side when the current one runs under the HUD.
  void Place();
  GamePanel* Hud();

  eng::Ref<eng::SpriteRenderer> sprite;
  eng::TextBlock measure_;
  std::string fitted_;
  eng::Color fittedColor_{-1, -1, -1, -1};
  float fittedEm_ = 0;
  int lines_ = 0;
  eng::Vec2 box_{0, 0};
  eng::Vec2 bodySize_{0, 0};
  eng::Vec2 pic_{0, 0};
  eng::Rect body_;
  BubbleSide side_;
  eng::Ref<GamePanel> hud_;
  bool hudSought_ = false;
  std::vector<eng::Rect> pieces_;
};
