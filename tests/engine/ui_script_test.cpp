// Scripted presses, text taps and drags by name, and the UI's part of the state dump.
#include <gtest/gtest.h>

#include "engine/input/InputScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScreenText.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextDropdown.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiScripting.hpp"
#include "engine/ui/UiStateDump.hpp"
#include "engine/ui/UiText.hpp"
#include "support/UiFixture.hpp"

using namespace eng;

namespace {

class UiScriptTest : public UiFixture {
 protected:
  // Puts an Image and a Button on one object, and a label on a child that fills it. The label is a
  // separate object, so looking a button up by its text means going from the label to the control
  // above it. Without a caption no child is made.
  Button* MakeButton(const std::string& name, SceneObject* parent, Rect r, const std::string& caption = "") {
    Button* b = Add<Image>(name, parent, r)->object().AddComponent<Button>();
    if (!caption.empty()) Add<ScreenText>("Text (Label)", &b->object(), {0, 0, r.w, r.h})->text = caption;
    return b;
  }
};

}  // namespace

TEST_F(UiScriptTest, PressByNameOverlapsAHeldFingerAndReleaseLiftsIt) {
  PointerProbe* walk = Add<Image>("btnRight", Layer("Middle"), {0, 800, 200, 200})->object().AddComponent<PointerProbe>();
  PointerProbe* jump = Add<Image>("btnJump", Layer("Middle"), {1700, 800, 200, 200})->object().AddComponent<PointerProbe>();
  // A real finger, id 0, goes down inside btnRight and stays down for the rest of the test, so the
  // scripted press has to live beside it.
  Input::TouchDown(0, {100, 900});
  Pass();
  const ScriptUiHandlers& h = GetScriptUiHandlers();
  ASSERT_TRUE(h.pointer);
  // The handler only places the pointer; the probes receive their events in the Pass that follows.
  // That is why a Pass stands between press and release.
  EXPECT_TRUE(h.pointer("btnJump", true));
  Pass();
  EXPECT_TRUE(h.pointer("btnJump", false));
  Pass();
  // Scripted pointers use ids counted from this constant, apart from finger 0. With a shared id,
  // pressing btnJump would disturb the press on btnRight.
  const std::string id = std::to_string(UiScripting::kFirstPointerId);
  EXPECT_EQ(jump->Joined(), "enter:" + id + " down:" + id + " up:" + id + " click:" + id + " exit:" + id);
  EXPECT_EQ(walk->Joined(), "enter:0 down:0") << "the real finger stays on its control";

  EXPECT_FALSE(h.pointer("btnNowhere", true));
  log::Capture log;
  // Spans x 1600 to 1900 and y 700 to 1000, over btnJump's centre at (1800, 900), on another
  // layer. Being covered brings a warning, while the call still reports that the control was
  // found.
  Add<Image>("curtain", Layer("System"), {1600, 700, 300, 300});
  EXPECT_TRUE(h.pointer("btnJump", true));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"btnJump\" is covered at its centre by \"curtain\""));
  EXPECT_TRUE(h.pointer("btnRight", false)) << "releasing a control that was not pressed by the script does nothing";
  walk->object().SetActive(false);
  EXPECT_FALSE(h.pointer("btnRight", true)) << "inactive controls cannot be pressed";
}

TEST_F(UiScriptTest, PressPicksTheControlDrawnOnTop) {
  // Two buttons share a name at places that don't overlap, so the counters show which one the
  // script chose: the one on the layer drawn later, not the first in the hierarchy.
  int hud = 0, result = 0;
  MakeButton("btnReStart", Layer("Middle"), {0, 0, 200, 100})->onClick.AddListener([&] { ++hud; });
  MakeButton("btnReStart", Layer("Top"), {800, 500, 200, 100})->onClick.AddListener([&] { ++result; });
  ScriptEvent tap;
  tap.at = 1;
  tap.kind = ScriptEvent::Kind::Tap;
  tap.target = "btnReStart";
  InputScriptPlayer player({tap});
  // Apply comes before Pass so that the pass sees this frame's pointer. A press and its release
  // need separate frames; three leave room for both, and the result must be a single click.
  for (long frame = 1; frame <= 3; ++frame) {
    player.Apply(frame);
    Pass();
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(hud, 0);
}

TEST_F(UiScriptTest, TapTextTapsTheControlWithThatLabelAndLiftsNextFrame) {
  // The three buttons have the same object name, as instances of one template would, so the label
  // is the sole way to tell them apart.
  int level2 = 0, locked = 0;
  MakeButton("LevelBtnObj(Clone)", Layer("Top"), {0, 0, 200, 100}, "教程");
  MakeButton("LevelBtnObj(Clone)", Layer("Top"), {0, 200, 200, 100}, "2")->onClick.AddListener([&] { ++level2; });
  Button* hidden = MakeButton("LevelBtnObj(Clone)", Layer("Top"), {0, 400, 200, 100}, "未解锁");
  hidden->onClick.AddListener([&] { ++locked; });
  hidden->object().SetActive(false);

  // One call stands for the whole tap. The first Pass delivers the press, the second the release
  // and with it the click, with no further call from the script.
  ASSERT_TRUE(GetScriptUiHandlers().tapText("2"));
  Pass();
  EXPECT_EQ(level2, 0) << "down only on the first frame";
  Pass();
  EXPECT_EQ(level2, 1);
  EXPECT_FALSE(GetScriptUiHandlers().tapText("未解锁")) << "its button is inactive";
  EXPECT_FALSE(GetScriptUiHandlers().tapText("3"));
}

TEST_F(UiScriptTest, DragSetsTheNamedSliderToAFractionOfItsRange) {
  Slider* s = Add<Image>("sliderSound", Layer("Top"), {0, 0, 400, 40})->object().AddComponent<Slider>();
  s->minValue = 0;
  s->maxValue = 2;
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  const ScriptUiHandlers& h = GetScriptUiHandlers();
  // The fraction is mapped onto the slider's range: 0 + 0.3 * (2 - 0) = 0.6. The repeated drag
  // also succeeds, but the value stays the same, so listeners hear of one change.
  EXPECT_TRUE(h.drag("sliderSound", 0.3f));
  EXPECT_TRUE(h.drag("sliderSound", 0.3f));
  EXPECT_EQ(values, (std::vector<float>{0.6f}));
  EXPECT_FALSE(h.drag("btnClose", 0.5f));
  log::Capture log;
  // The return value says whether the named slider was found, not whether it moved: a locked
  // slider still gives true, keeps 0.6 and leaves a warning. An unknown name gives false.
  s->interactable = false;
  EXPECT_TRUE(h.drag("sliderSound", 1));
  EXPECT_FLOAT_EQ(s->value(), 0.6f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not interactable"));
}

TEST_F(UiScriptTest, DumpListsControlsInHierarchyOrderWithPanelsAndTexts) {
  // The pause panel is created first but sits on Top, while the HUD sits on Middle. The dump
  // follows the hierarchy, so the HUD's rows have to come first in spite of the creation order.
  SceneObject* pause = Place("GamePausePanel(Clone)", Layer("Top"), {0, 0, 1920, 1080});
  SceneObject* hud = Place("GamePanel(Clone)", Layer("Middle"), {0, 0, 1920, 1080});
  MakeButton("btnClose", pause, {0, 0, 100, 100}, "关闭");
  Toggle* tog = Add<Image>("togMusic", pause, {0, 200, 100, 100})->object().AddComponent<Toggle>();
  tog->SetIsOnWithoutNotify(false);
  TextDropdown* dd = Add<Image>("dropDownFPS", pause, {0, 400, 300, 60})->object().AddComponent<TextDropdown>();
  dd->captionText = Add<ScreenText>("Label", &dd->object(), {0, 0, 300, 60});
  dd->AddOptions({"60", "90", "120"});
  // The value is an index into the options: 1 picks "90", which is also written to the caption
  // label and so appears in two rows.
  dd->SetValueWithoutNotify(1);
  Add<Image>("sliderMusic", pause, {0, 600, 400, 40})->object().AddComponent<Slider>()->SetValueWithoutNotify(0.3f);
  // Two labels share the name txtLevel, one in each panel and of different component types, to
  // show which one the texts table keeps.
  Add<UiText>("txtLevel", hud, {0, 0, 100, 50})->text = "第1难";
  Add<ScreenText>("txtLevel", pause, {0, 0, 100, 50})->text = "second of the name";
  ScreenText* off = Add<ScreenText>("txtTitle", hud, {0, 0, 100, 50});
  off->text = "hidden title";
  off->object().SetActive(false);
  Add<Image>("imgHead", hud, {0, 0, 100, 100});

  // Walks from the object itself up through its parents to the nearest name ending in
  // "Panel(Clone)" and cuts the 7 characters of "(Clone)", so "GamePanel(Clone)" becomes
  // "GamePanel".
  UiStateDump::SetPanelNameResolver([](const SceneObject& o) -> std::string {
    for (const Transform* t = &o.transform(); t; t = t->parent())
      if (t->object().name().ends_with("Panel(Clone)")) return t->object().name().substr(0, t->object().name().size() - 7);
    return "";
  });
  nlohmann::ordered_json dump;
  UiStateDump::Write(dump);
  // Flattens each control to one line, so a failure prints a readable list. Optional fields are
  // added only where present, which also checks that an image has no text and a button no value.
  // Values are printed as JSON, hence =false and =0.3.
  std::vector<std::string> rows;
  for (auto& c : dump["controls"]) {
    std::string row = (c["panel"].is_null() ? std::string("-") : c["panel"].get<std::string>()) + " " +
                      c["name"].get<std::string>() + " " + c["kind"].get<std::string>() +
                      (c["active"].get<bool>() ? "" : " (inactive)");
    if (c.contains("text")) row += " \"" + c["text"].get<std::string>() + "\"";
    if (c.contains("value")) row += " =" + c["value"].dump();
    rows.push_back(row);
  }
  // An object gives one row, named after its control: btnClose also carries an Image but is listed
  // as a button. The panels have just a rect and get no row of their own. An inactive label keeps
  // its row here.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "GamePanel txtLevel text \"第1难\"",
                      "GamePanel txtTitle textLabel (inactive) \"hidden title\"",
                      "GamePanel imgHead image",
                      "GamePausePanel btnClose button \"关闭\"",
                      "GamePausePanel Text (Label) textLabel \"关闭\"",
                      "GamePausePanel togMusic toggle =false",
                      "GamePausePanel dropDownFPS textDropdown \"90\" =1",
                      "GamePausePanel Label textLabel \"90\"",
                      "GamePausePanel sliderMusic slider =0.3",
                      "GamePausePanel txtLevel textLabel \"second of the name\"",
                  }));
  EXPECT_EQ(dump["texts"]["txtLevel"], "第1难") << "the first of a shared name";
  EXPECT_FALSE(dump["texts"].contains("txtTitle")) << "inactive labels are not texts";

  const Transform* top = &Layer("Top")->transform();
  // Only labels below Top pass now. The HUD's txtLevel drops out, so the pause panel's label
  // becomes the first of that name.
  UiStateDump::SetTextFilter([top](const SceneObject& o) { return o.transform().IsChildOf(top); });
  nlohmann::ordered_json filtered;
  UiStateDump::Write(filtered);
  EXPECT_EQ(filtered["texts"]["txtLevel"], "second of the name") << "only labels the game counts as shown";
  // Both hooks are static and would outlive this test, and the filter holds a pointer into this
  // test's layers. The checks above don't end the test when they fail, so these resets are
  // reached.
  UiStateDump::SetTextFilter(nullptr);
  UiStateDump::SetPanelNameResolver(nullptr);
}
