#pragma once
// The HUD over a running level: face, persimmon and urge bar follow the cat every frame; the
// action buttons jump, pause, restart, special and final.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "framework/ui/BasePanel.hpp"

class GamePanel : public BasePanel {
 public:
  float MaxProcessWidth = 600;
  eng::Ref<eng::Image> imgProgress;

  void ShowMe() override;
  void HideMe() override {}
  void UpdateInfo();
  // The screen rects (pixels) of the HUD's pieces that show now: the status plate, the buttons
  // at the top and the thumbs' controls. Empty while the HUD is hidden. Worked out again only
  // when the screen's size changes or a piece shows or hides (the pieces stay put otherwise).
  const std::vector<eng::Rect>& ShownPieces() const;

 protected:
  void ClickBtn(const std::string& btnName) override;
  void OnFrame() override { UpdateInfo(); }

 private:
  eng::Ref<eng::Image> imgHead;
  eng::Ref<eng::Image> imgShow;
  mutable std::vector<eng::Rect> pieces_;
  mutable std::vector<bool> piecesShown_;
  mutable eng::Vec2 piecesScreen_{-1, -1};
};
