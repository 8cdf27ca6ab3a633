// The UI manager's panel life cycle and the base panel's control registry, on the real UI
// root with test panel templates in a catalogue root of their own.
#include <gtest/gtest.h>

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextDropdown.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "support/HeadlessApp.hpp"

namespace {

// The panel is created from the template, not by the test, so its calls are recorded in variables
// outside the class. They outlive a test, and Ui's constructor resets them.
int shows = 0;
int hides = 0;
std::vector<std::string> events;

class ProbePanel : public BasePanel {
 public:
  void ShowMe() override { ++shows; }
  void HideMe() override { ++hides; }

 protected:
  // Calls the base first so that BasePanel's own handling of a click still runs; the last test
  // checks the sound requested after one. The other two handlers only record.
  void ClickBtn(const std::string& name) override {
    BasePanel::ClickBtn(name);
    events.push_back("click " + name);
  }
  void SliderValueChange(const std::string& name, float v) override { events.push_back(name + "=" + std::to_string(v)); }
  void DropDownValueChange(const std::string& name, int v) override { events.push_back(name + "#" + std::to_string(v)); }
};
URGE_COMPONENT(ProbePanel);

// Each child is a case for the control registry: a repeated name, a default name (Label), a slider
// under an inactive parent and two kinds of dropdown. The first btnOk also has an Image, so one
// name could stand for two controls.
const char* kProbe = R"({
  "name": "ProbePanel",
  "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1] }, { "type": "ProbePanel" } ],
  "children": [
    { "name": "btnOk", "components": [ { "type": "UiRect", "size": [200, 100] }, { "type": "Image" }, { "type": "Button" } ] },
    { "name": "btnOk", "components": [ { "type": "UiRect", "size": [10, 10] }, { "type": "Button" } ] },
    { "name": "Label", "components": [ { "type": "Button" } ] },
    { "name": "Hidden", "active": false, "children": [
        { "name": "sliderMusic", "components": [ { "type": "UiRect", "size": [300, 40] }, { "type": "Slider" } ] } ] },
    { "name": "dropDownFps", "components": [ { "type": "UiRect", "size": [300, 60] }, { "type": "TextDropdown", "options": ["60", "90", "120"] } ] },
    { "name": "dropDownPlain", "components": [ { "type": "UiRect", "size": [300, 60] }, { "type": "Dropdown", "options": ["a", "b"] } ] }
  ]
})";

// Starts the headless app with the test's template in a catalogue folder of its own. The template
// is written and the counters are cleared before the app starts, and a panel can be shown once the
// constructor has added the folder as a catalogue root.
struct Ui : HeadlessApp {
  TempDir catalog;
  UIMgr* ui;
  Ui() {
    catalog.Write("ProbePanel.json", kProbe);
    shows = hides = 0;
    events.clear();
    Start();
    eng::Assets::AddCatalogRoot(catalog.Path());
    ui = UIMgr::Instance();
  }
  // Gives "none" when the manager has no record of the panel, which is different from "hidden" or
  // "cancelled".
  std::string state() const {
    for (auto& [name, s] : ui->PanelStates())
      if (name == "ProbePanel") return s;
    return "none";
  }
};

}  // namespace

TEST(UIMgrTest, RootIsBuiltOnceAndKeptWithFourLayersAndTheNamedCamera) {
  Ui u;
  ASSERT_NE(u.ui->uiCanvas.get(), nullptr);
  ASSERT_NE(u.ui->uiEventSystem.get(), nullptr);
  EXPECT_NE(eng::World::Get().Find("UICamera(Clone)"), nullptr);
  for (E_UILayer l : {E_UILayer::Bottom, E_UILayer::Middle, E_UILayer::Top, E_UILayer::System})
    EXPECT_NE(u.ui->GetLayerFather(l), nullptr);
  // A value outside the enum gives null, not a default layer.
  EXPECT_EQ(u.ui->GetLayerFather(static_cast<E_UILayer>(7)), nullptr);
  EXPECT_TRUE(u.ui->uiCanvas->object().keptAcrossLoads());
}

TEST(UIMgrTest, TwoShowsWhileLoadingMakeOneCopyAndRunBothCallbacksAfterShowMe) {
  Ui u;
  std::vector<std::string> order;
  // Each callback notes the value of shows when it runs. "A1" and "B1" mean ShowMe had run exactly
  // once before either of them, in the order of the requests.
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Top, [&](ProbePanel*) { order.push_back(std::string("A").append(std::to_string(shows))); });
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Middle, [&](ProbePanel*) { order.push_back(std::string("B").append(std::to_string(shows))); });
  EXPECT_EQ(u.state(), "loading");
  u.Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"A1", "B1"}));
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(u.state(), "shown");
  eng::SceneObject* copy = eng::World::Get().Find("ProbePanel(Clone)");
  ASSERT_NE(copy, nullptr);
  // The second request asked for Middle while the load was under way; it adds its callback but
  // does not move the panel.
  EXPECT_EQ(copy->transform().parent(), u.ui->topLayer) << "the first request's layer";

  // Shown again: ShowMe and the callback at once, no second copy, layer unchanged.
  bool now = false;
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Bottom, [&](ProbePanel*) { now = true; });
  EXPECT_TRUE(now);
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(copy->transform().parent(), u.ui->topLayer);

  // Without an argument, hiding switches the object off and keeps it, so the next show must hand
  // back the same copy.
  u.ui->HidePanel<ProbePanel>();
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(u.state(), "hidden");
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Top, [&](ProbePanel* p) { EXPECT_EQ(&p->object(), copy); });
  EXPECT_TRUE(copy->activeSelf());
}

TEST(UIMgrTest, HideWhileLoadingCancelsAndAShowAfterThatRunsOnlyTheNewCallback) {
  Ui u;
  std::vector<std::string> order;
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Top, [&](ProbePanel*) { order.push_back("A"); });
  u.ui->HidePanel<ProbePanel>();
  EXPECT_EQ(u.state(), "cancelled");
  // Showing again takes up the cancelled load. Callback A was dropped by the hide, so two requests
  // end in one ShowMe and the one callback B.
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Top, [&](ProbePanel*) { order.push_back("B"); });
  u.Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"B"}));
  EXPECT_EQ(shows, 1);

  // Passing true destroys the panel instead of keeping it. The frame run afterwards lets the
  // destruction take effect before the object is looked for.
  u.ui->HidePanel<ProbePanel>(true);
  u.Frames(1);
  EXPECT_EQ(eng::World::Get().Find("ProbePanel(Clone)"), nullptr) << "destroyed";
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Middle);
  u.Frames(2);
  eng::SceneObject* again = eng::World::Get().Find("ProbePanel(Clone)");
  ASSERT_NE(again, nullptr) << "loaded anew";
  EXPECT_EQ(again->transform().parent(), u.ui->middleLayer);

  // Show then hide before the load: nothing shown, and no record once the load is done.
  u.ui->HidePanel<ProbePanel>(true);
  shows = 0;
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Top);
  u.ui->HidePanel<ProbePanel>();
  u.Frames(2);
  EXPECT_EQ(shows, 0);
  bool got = false;
  // With no record, GetPanel neither runs the callback at once nor starts a load. The hide during
  // loading left nothing behind for a later show to pick up.
  u.ui->GetPanel<ProbePanel>([&](ProbePanel*) { got = true; });
  EXPECT_FALSE(got) << "no record is left";
}

TEST(UIMgrTest, ControlsAreRegisteredByFirstNameSkippingDefaultNamesAndWiredToTheHandlers) {
  Ui u;
  ProbePanel* panel = nullptr;
  u.ui->ShowPanel<ProbePanel>(E_UILayer::Top, [&](ProbePanel* p) { panel = p; });
  u.Frames(2);
  ASSERT_NE(panel, nullptr);
  // Made after the panel has loaded, so it holds just the messages of the lookups below.
  eng::log::Capture capture;
  eng::Button* ok = panel->GetControl<eng::Button>("btnOk");
  ASSERT_NE(ok, nullptr);
  // A name leads to one control. Asking for it as another type gives null with an error naming the
  // type, while an unregistered name such as Label gives a different error.
  EXPECT_EQ(panel->GetControl<eng::Image>("btnOk"), nullptr) << "registered as its button";
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "不存在对应名字btnOk类型为Image的组件"));
  EXPECT_EQ(panel->GetControl<eng::Button>("Label"), nullptr);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "不存在对应名字Label的组件"));

  ok->onClick.Invoke();
  EXPECT_EQ(events, (std::vector<std::string>{"click btnOk"}));
  EXPECT_EQ(MusicMgr::Instance()->SoundsRequested().back(), "气泡_2");
  std::vector<eng::Button*> buttons;
  // true includes inactive objects. The buttons come in the template's order, so index 1 is the
  // second btnOk.
  panel->object().GetComponentsInChildren(buttons, true);
  buttons[1]->onClick.Invoke();  // the second "btnOk" was never wired
  EXPECT_EQ(events.size(), 1u);

  eng::Slider* slider = panel->GetControl<eng::Slider>("sliderMusic");
  ASSERT_NE(slider, nullptr) << "inactive at creation, registered all the same";
  slider->SetValue(0.5f);
  panel->GetControl<eng::TextDropdown>("dropDownFps")->SetValue(2);
  // The plain Dropdown is registered, or this line would go through a null pointer, but its change
  // does not reach the handler: the list below ends with dropDownFps. That entry carries the
  // option's index, 2, not its text "120".
  panel->GetControl<eng::Dropdown>("dropDownPlain")->SetValue(1);
  EXPECT_EQ(events, (std::vector<std::string>{"click btnOk", "sliderMusic=0.500000", "dropDownFps#2"}));
}
