#pragma once
// The result of a level: its texts and the urge spent, and the ways on (menu, again, next).
// Game time stands still while it is shown.
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/ui/BasePanel.hpp"

struct SceneInfo;

class GameOverPanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override;
  void UpdateInfo(bool IsWin);

 protected:
  void ClickBtn(const std::string& btnName) override;

 private:
  // The level "btnNext" leads to; nullptr (after an error) when the table or the game lacks it.
  const SceneInfo* NextLevel() const;
  void StartLevel(const SceneInfo& info);

  eng::TextLabel* txtDp = nullptr;
  eng::TextLabel* txtTime = nullptr;
  eng::TextLabel* txtOverDp = nullptr;
  eng::Button* btnNext = nullptr;
  eng::Button* btnReStart = nullptr;
};
