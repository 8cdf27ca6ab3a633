// Every screen in English, at a desktop's and a wide phone's shape, with and without larger
// text: each label's text fits its box (whole words on a line, lines within the height),
// level texts and result texts included.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/SceneObject.hpp"
#include "engine/text/TextBlock.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/UiLayout.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "ui/GameOverPanel.hpp"
#include "ui/GamePanel.hpp"
#include "ui/GamePausePanel.hpp"
#include "ui/InfoPanels.hpp"
#include "ui/LevelChoosePanel.hpp"
#include "ui/LevelShowPanel.hpp"
#include "ui/MenuPanel.hpp"
#include "ui/OptionsPanel.hpp"
#include "ui/PersonalPanel.hpp"
#include "ui/PlotShowEndPanel.hpp"
#include "ui/PlotShowStartPanel.hpp"
#include "ui/SettingPanel.hpp"

namespace {

// Every text label below `root` that shows: its text in English at its size fits its box.
void ExpectTextsFit(eng::SceneObject& root, const std::string& screen) {
  // One block serves all labels, and its layout holds only the latest Measure, so the height
  // message below must read the line count before the next label is measured.
  eng::TextBlock block;
  // The lambda takes itself as a parameter because a lambda held in an auto variable cannot name
  // itself to recurse.
  auto visit = [&](auto& self, eng::SceneObject& obj) -> void {
    // Returning here skips the children too, so a hidden branch is never measured.
    if (!obj.activeSelf()) return;
    for (auto& c : obj.components()) {
      auto* label = dynamic_cast<eng::TextGraphic*>(c.get());
      eng::UiNode node;
      if (!label || !label->enabled() || label->shownText().empty() || !eng::UiLayout::Locate(obj, node)) continue;
      const std::string& text = label->shownText();
      // Chinese on screen fails only if the text set has no entry for the label's own text.
      EXPECT_FALSE(eng::texts::HoldsChinese(text) && !eng::texts::Has(label->text)) << screen << ": no English for " << text;
      eng::TextStyle style;
      // The box is in screen units, so the font size is scaled to match: size 40 at a scale of 1.5
      // is measured as 60.
      style.size = label->shownFontSize() * node.space.scale.y;
      style.wrap = label->wrap;
      const eng::Rect& box = node.screen;
      // A label that does not wrap gets 0 instead of the box width, so a line that is too long
      // shows up in size.x.
      eng::Vec2 size = block.Measure(text, label->wrap ? box.w : 0, style);
      EXPECT_LE(size.x, box.w + 1) << screen << " " << obj.path() << ": \"" << text << "\" is wider than its box";
      EXPECT_LE(size.y, box.h + 1) << screen << " " << obj.path() << ": \"" << text << "\" is taller than its box ("
                                   << block.layout().lines().size() << " lines)";
    }
    for (size_t i = 0; i < obj.transform().childCount(); ++i) self(self, obj.transform().GetChild(i)->object());
  };
  visit(visit, root);
}

// Shows a panel and runs frames before and after fetching it. The result is null if the GetPanel
// callback never runs; ASSERT_NE cannot be used in a function returning a value, so callers must
// check the pointer.
template <class T>
T* Shown(HeadlessApp& app, E_UILayer layer = E_UILayer::Top) {
  UIMgr::Instance()->ShowPanel<T>(layer);
  app.Frames(3);
  T* panel = nullptr;
  UIMgr::Instance()->GetPanel<T>([&](T* p) { panel = p; });
  app.Frames(1);
  EXPECT_NE(panel, nullptr);
  return panel;
}

template <class T>
void ExpectPanelFits(HeadlessApp& app, const std::string& shape) {
  // Hiding happens even when the panel was not found, so the next screen starts without this one.
  if (T* panel = Shown<T>(app)) ExpectTextsFit(panel->object(), shape + " " + panel->object().name());
  UIMgr::Instance()->HidePanel<T>();
}

}  // namespace

// The parameters are window width, window height and whether large text is on.
class EnglishScreens : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(EnglishScreens, EveryTextFitsItsBox) {
  auto [w, h, large] = GetParam();
  HeadlessApp app;
  // Window size and stored files are set before Start, so the game comes up with them already in
  // place.
  app.Config().windowWidth = w;
  app.Config().windowHeight = h;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"1":true,"2":true}})");
  app.Stored("GameSettings.json", std::string(R"({"Language":"en","LargeText":)") + (large ? "true" : "false") + "}");
  app.Start();
  app.Frames(5);
  // Stops here if the language did not take, since the measurements below would then be of other
  // texts.
  ASSERT_EQ(eng::texts::Language(), "en");
  const std::string shape = std::to_string(w) + "x" + std::to_string(h) + (large ? " large text" : "");

  ExpectPanelFits<MenuPanel>(app, shape);
  ExpectPanelFits<LevelChoosePanel>(app, shape);
  ExpectPanelFits<SettingPanel>(app, shape);
  ExpectPanelFits<OptionsPanel>(app, shape);
  ExpectPanelFits<PersonalPanel>(app, shape);
  ExpectPanelFits<GamePanel>(app, shape);
  ExpectPanelFits<GamePausePanel>(app, shape);
  ExpectPanelFits<TipPanel>(app, shape);
  ExpectPanelFits<TransitionPanel>(app, shape);
  ExpectPanelFits<PlotShowStartPanel>(app, shape);
  ExpectPanelFits<PlotShowEndPanel>(app, shape);

  // The title card and the result card of every level, won and failed.
  LevelShowPanel* card = Shown<LevelShowPanel>(app);
  // Both cards stay shown through the loop, which reuses these pointers for every level.
  GameOverPanel* result = Shown<GameOverPanel>(app);
  ASSERT_TRUE(card && result);
  for (const auto& [id, info] : GameDataMgr::Instance()->sceneInfoDic) {
    // UpdateInfo is not passed a level, so the id has to be set before either card is refreshed.
    LevelDataMgr::Instance()->SetLevelId(id);
    card->UpdateInfo();
    ExpectTextsFit(card->object(), shape + " title card of level " + std::to_string(id));
    for (bool won : {true, false}) {
      result->UpdateInfo(won);
      ExpectTextsFit(result->object(), shape + (won ? " win" : " failure") + " card of level " + std::to_string(id));
    }
  }
}

// Two window shapes, 16:9 and about 2.17:1, each with normal and large text, give four separate
// runs, each with its own app.
INSTANTIATE_TEST_SUITE_P(Shapes, EnglishScreens,
                         ::testing::Values(std::tuple{1280, 720, false}, std::tuple{2340, 1080, false},
                                           std::tuple{1280, 720, true}, std::tuple{2340, 1080, true}));
