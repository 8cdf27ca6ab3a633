// Controls: toggles, sliders, both dropdowns, input fields, scroll views, grids, signals.
#include <gtest/gtest.h>

#include "support/Frames.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScreenText.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextDropdown.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiScripting.hpp"
#include "engine/ui/UiText.hpp"
#include "support/UiFixture.hpp"

using namespace eng;

namespace {

// Drives the UI controls with simulated touches and typed text, then compares their values, the
// events they raised and the places of their parts on screen. Input is only queued by the Input
// calls; a control sees it when the fixture's Pass runs the UI, so each touch phase is followed by
// a pass. Listeners append to local lists, which shows both the order and the number of events.
// Layout is read back through UiLayout::Locate, and the fixture's helpers build the controls and
// tap them.
class UiControlsTest : public UiFixture {
 protected:
  void Tap(Vec2 at) {
    Input::TouchDown(0, at);
    Pass();
    Input::TouchUp(0, at);
    Pass();
  }
  // Uses EXPECT and not ASSERT because a fatal assertion cannot be used in a function that returns
  // a value.
  Vec2 CentreOf(const SceneObject& obj) {
    UiNode n;
    EXPECT_TRUE(UiLayout::Locate(obj, n));
    return {n.screen.x + n.screen.w / 2, n.screen.y + n.screen.h / 2};
  }
  // A slider 0..1 over x 100..500: a track image, the fill and the handle.
  Slider* MakeSlider() {
    Slider* s = Add<Image>("sliderMusic", Layer("Middle"), {100, 100, 400, 40})->object().AddComponent<Slider>();
    SceneObject* fill = Place("Fill", &s->object(), {0, 0, 0, 0});
    fill->AddComponent<Image>();
    fill->GetComponent<UiRect>()->size = {};
    s->fillRect = fill->GetComponent<UiRect>();
    SceneObject* handle = Place("Handle", &s->object(), {0, 0, 0, 0});
    handle->AddComponent<Image>();
    UiRect* hr = handle->GetComponent<UiRect>();
    // The slider moves the handle by its anchors, so a centred pivot puts the middle of the
    // 40-wide handle on the value: at 0 it spans x 80 to 120.
    hr->pivot = {0.5f, 0.5f};
    hr->size = {40, 0};
    s->handleRect = hr;
    // Comes after both rects are assigned, so that fill and handle are placed for the starting
    // value, and raises no event.
    s->SetValueWithoutNotify(0);
    return s;
  }
};

}  // namespace

TEST_F(UiControlsTest, ToggleRaisesItsEventOncePerChange) {
  Toggle* tog = Add<Image>("togSound", Layer("Middle"), {0, 0, 100, 100})->object().AddComponent<Toggle>();
  std::vector<bool> changes;
  tog->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  ASSERT_TRUE(tog->isOn());
  Tap({50, 50});
  tog->SetIsOn(false);  // already off: no event
  tog->SetIsOnWithoutNotify(true);
  Tap({50, 50});
  tog->SetIsOn(true);
  // The first tap gives false and the repeated SetIsOn(false) gives nothing. The silent switch
  // back to true is not recorded, so the second tap gives false again, and the last call gives
  // true.
  EXPECT_EQ(changes, (std::vector<bool>{false, false, true}));
  tog->interactable = false;
  Tap({50, 50});
  EXPECT_TRUE(tog->isOn()) << "an inert toggle does not switch";
}

// The track runs from x 100 to 500, so the value is (x - 100) / 400: 200 gives 0.25, 400 gives
// 0.75, and 900 is held at 1.
TEST_F(UiControlsTest, SliderFollowsTheFingerAndReportsOnlyChanges) {
  Slider* s = MakeSlider();
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  // The handle is still at the left end, so this press lands on the bare track and the value jumps
  // to the finger.
  Input::TouchDown(0, {200, 120});  // a quarter along the track
  Pass();
  Input::TouchMove(0, {400, 120});
  Pass();
  Input::TouchMove(0, {400, 125});  // along the other axis only: same value
  Pass();
  Input::TouchMove(0, {900, 120});  // past the end
  Pass();
  Input::TouchUp(0, {900, 120});
  Pass();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_FLOAT_EQ(values[0], 0.25f);
  EXPECT_FLOAT_EQ(values[1], 0.75f);
  EXPECT_FLOAT_EQ(values[2], 1);
  EXPECT_EQ(s->fillRect->anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(s->handleRect->anchorMin, (Vec2{1, 0}));

  s->SetValue(1);
  // The comparison must follow the clamping: 7 becomes 1, which the slider already has, so no
  // event is due.
  s->SetValue(7);  // clamped to the same value
  EXPECT_EQ(values.size(), 3u) << "no event when the value stays";
  s->wholeNumbers = true;
  s->maxValue = 10;
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3);
  s->direction = Slider::Direction::RightToLeft;
  s->SetValueWithoutNotify(1.6f);
  EXPECT_FLOAT_EQ(s->value(), 2) << "whole numbers round to the nearest";
  // The value is 2 of 10, a fifth of the way. Measured from the right edge that is an anchor of 1
  // - 0.2 = 0.8.
  EXPECT_NEAR(s->handleRect->anchorMin.x, 0.8f, 1e-5f) << "right to left starts at the right edge";
}

TEST_F(UiControlsTest, GrabbingTheHandleDoesNotJumpIt) {
  Slider* s = MakeSlider();
  s->SetValueWithoutNotify(0.5f);  // handle centred at x 300
  int changes = 0;
  s->onValueChanged.AddListener([&](float) { ++changes; });
  // The handle covers x 280 to 320, so the finger takes hold 10 to the right of its centre. That
  // distance is kept during the drag: at 350 the centre is at 340, and (340 - 100) / 400 is 0.6.
  Input::TouchDown(0, {310, 120});
  Pass();
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
  EXPECT_EQ(changes, 0);
  Input::TouchMove(0, {350, 120});
  Pass();
  EXPECT_FLOAT_EQ(s->value(), 0.6f);
}

TEST_F(UiControlsTest, TextDropdownListsItsOptionsAndTheTappedTextChooses) {
  Image* box = Add<Image>("dropDownFPS", Layer("Top"), {100, 100, 300, 60});
  TextDropdown* dd = box->object().AddComponent<TextDropdown>();
  ScreenText* caption = Add<ScreenText>("Label", &box->object(), {0, 0, 300, 60});
  dd->captionText = caption;
  dd->AddOptions({"60", "90", "120"});
  std::vector<int> chosen;
  dd->onValueChanged.AddListener([&](int i) { chosen.push_back(i); });
  // The caption shows the first option as soon as options are added, with no choice made and no
  // event raised.
  EXPECT_EQ(caption->text, "60");

  Tap(CentreOf(box->object()));
  ASSERT_TRUE(dd->isExpanded());
  SceneObject* list = dd->list();
  ASSERT_EQ(list->transform().childCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SceneObject& item = list->transform().GetChild(i)->object();
    EXPECT_NE(item.GetComponent<Button>(), nullptr);
    auto* label = item.GetComponentInChildren<ScreenText>();
    ASSERT_NE(label, nullptr) << "the text package's dropdown lists screen texts";
    EXPECT_EQ(label->text, dd->options[i]);
  }

  ASSERT_TRUE(UiScripting::TapText("120"));
  Pass();
  Pass();
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(caption->text, "120");

  // Choosing the option already chosen raises nothing; tapping beside the list only closes it.
  Tap(CentreOf(box->object()));
  ASSERT_TRUE(UiScripting::TapText("120"));
  Pass();
  Pass();
  // Opens the list again, so that the tap far away at (1800, 1000) has something to close.
  Tap(CentreOf(box->object()));
  Tap({1800, 1000});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  dd->SetValue(1);
  dd->SetValue(99);
  // After the 2 chosen by tapping, SetValue(1) reports 1 and SetValue(99) is brought down to index
  // 2. Setting a value from code raises events just as a tap does.
  EXPECT_EQ(chosen, (std::vector<int>{2, 1, 2})) << "out of range clamps to the last option";
}

TEST_F(UiControlsTest, ToolkitDropdownListsToolkitTextsAndClosesWhenHidden) {
  SceneObject* panel = Place("panel", Layer("Middle"), {0, 0, 1920, 1080});
  Dropdown* dd = Add<Image>("dropDownLang", panel, {100, 1000, 300, 60})->object().AddComponent<Dropdown>();
  dd->options = {"中文", "English"};
  dd->Show();
  ASSERT_TRUE(dd->isExpanded());
  EXPECT_NE(dd->list()->GetComponentInChildren<UiText>(), nullptr);
  UiNode n;
  ASSERT_TRUE(UiLayout::Locate(*dd->list(), n));
  // The control ends at y 1060 and two options need 120, which would reach 1180 on a screen 1080
  // high. The list therefore ends at the control's top edge instead, starting at 880.
  EXPECT_FLOAT_EQ(n.screen.y, 1000 - 120) << "no room below: the list opens upwards";
  // Taken while the list exists, because the reference is what tells afterwards whether the object
  // was really destroyed and not merely hidden.
  Ref<SceneObject> list(dd->list());
  panel->SetActive(false);
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_FALSE(list) << "the list goes with the hidden dropdown";
}

TEST_F(UiControlsTest, ASkinnedDropdownFramesItsListAndHighlightsOnlyTheChosenOption) {
  Image* box = Add<Image>("dropDownFPS", Layer("Top"), {100, 100, 300, 60});
  TextDropdown* dd = box->object().AddComponent<TextDropdown>();
  dd->options = {"60", "90", "120"};
  dd->SetValueWithoutNotify(1);
  dd->itemHeight = 50;
  dd->listSprite = "Art/UI/dropdown_list";
  dd->listSliceBorder = {40, 40, 40, 40};
  dd->selectedItemSprite = "Art/UI/dropdown_item";
  dd->itemSliceBorder = {24, 24, 24, 24};
  dd->listPadding = 10;
  dd->Show();
  ASSERT_TRUE(dd->isExpanded());
  const Image* frame = dd->list()->GetComponent<Image>();
  EXPECT_EQ(frame->sprite, "Art/UI/dropdown_list");
  EXPECT_TRUE(frame->sliced);
  UiNode list, item;
  ASSERT_TRUE(UiLayout::Locate(*dd->list(), list));
  // Three options of 50 with 10 of padding above and below make 170. The options then start 10, 60
  // and 110 below the list's top, and each is 20 narrower than the list.
  EXPECT_FLOAT_EQ(list.rect.h, 3 * 50 + 2 * 10) << "the padding frames the options";
  for (size_t i = 0; i < 3; ++i) {
    SceneObject& option = dd->list()->transform().GetChild(i)->object();
    const Image* look = option.GetComponent<Image>();
    ASSERT_TRUE(UiLayout::Locate(option, item));
    EXPECT_FLOAT_EQ(item.rect.w, list.rect.w - 20) << i;
    EXPECT_FLOAT_EQ(item.rect.y - list.rect.y, 10 + 50.0f * static_cast<float>(i)) << i;
    if (i == 1) {
      EXPECT_EQ(look->sprite, "Art/UI/dropdown_item");
      EXPECT_TRUE(look->sliced);
    } else {
      EXPECT_TRUE(look->sprite.empty());
      EXPECT_FLOAT_EQ(look->color.a, 0) << "the frame shows through the other options";
    }
  }
}

TEST_F(UiControlsTest, InputFieldEditsWhileFocusedAndEndsWhenTheFingerGoesElsewhere) {
  InputField* field = Add<Image>("inputName", Layer("Middle"), {0, 0, 400, 60})->object().AddComponent<InputField>();
  UiText* shown = Add<UiText>("Text", &field->object(), {0, 0, 400, 60});
  UiText* hint = Add<UiText>("Placeholder", &field->object(), {0, 0, 400, 60});
  field->textComponent = shown;
  field->placeholder = hint;
  field->characterLimit = 4;
  field->SetTextWithoutNotify("");
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  field->InsertText("x");
  // Text inserted without focus is dropped, not kept for later: the field still starts empty when
  // it is tapped.
  EXPECT_EQ(field->text(), "") << "not focused yet";
  Tap({50, 30});
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(events->focusedInputField(), field);
  field->InsertText("喵😺abc");
  // The limit of 4 counts UTF-16 units: one for the first character, two for the emoji and one for
  // the a, so b and c no longer fit.
  EXPECT_EQ(field->text(), "喵😺a") << "four UTF-16 units";
  EXPECT_EQ(shown->text, "喵😺a");
  EXPECT_FALSE(hint->visible());
  field->DeleteBackward();
  EXPECT_EQ(field->text(), "喵😺");
  Tap({1000, 800});
  EXPECT_FALSE(field->isFocused());
  // Editing ends once, when the tap lands outside the field, and the listener gets the final text
  // and not the steps before it.
  EXPECT_EQ(ended, (std::vector<std::string>{"喵😺"}));
}

TEST_F(UiControlsTest, TypedTextReachesTheFocusedFieldThroughInputInTheOrderTyped) {
  InputField* field = Add<Image>("inputName", Layer("Middle"), {0, 0, 400, 60})->object().AddComponent<InputField>();
  field->textComponent = Add<UiText>("Text", &field->object(), {0, 0, 400, 60});
  field->SetTextWithoutNotify("");
  Input::TypeText("x");
  Pass();
  EXPECT_EQ(field->text(), "") << "no field is focused";
  Tap({50, 30});
  ASSERT_TRUE(field->isFocused());
  // Order matters across the two kinds of edit: ab, erase, c gives ac. Handing over all the text
  // first and the erasing afterwards would give ab.
  Input::TypeText("ab");
  Input::EraseBackward();
  Input::TypeText("c");
  EXPECT_EQ(field->text(), "") << "typing is handed over in the UI's pass";
  Pass();
  EXPECT_EQ(field->text(), "ac");
  Pass();
  EXPECT_EQ(field->text(), "ac") << "each edit is handed over once";
}

TEST_F(UiControlsTest, ScrollViewKeepsItsContentInBoundsAndGlidesToAStop) {
  SceneObject* view = Place("levelList", Layer("Top"), {100, 100, 400, 300});
  view->AddComponent<Image>();
  ScrollView* scroll = view->AddComponent<ScrollView>();
  UiRect* content = Place("Content", view, {0, 0, 400, 1000})->GetComponent<UiRect>();
  scroll->content = content;

  content->anchoredPosition.y = 50;  // pulled down past the top
  scroll->Clamp();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  content->anchoredPosition.y = -900;  // pushed past the bottom
  scroll->Clamp();
  // The view is 300 high and the content 1000, so the content may move between 0 and -700. That
  // end is the normalized position 1, and half of it is -350.
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, -700);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, -350);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "horizontal scrolling is off";

  // A flick upwards keeps going after the finger lifts, then stops at the end.
  scroll->SetNormalizedPosition({0, 0});
  // A frame begins before each touch step so that time passes between them; the glide's speed
  // needs both a distance and a duration.
  Time::BeginFrame(1.0f / 60);
  Input::TouchDown(0, {300, 380});
  Pass();
  for (float y : {340.0f, 300.0f, 260.0f}) {
    Time::BeginFrame(1.0f / 60);
    Input::TouchMove(0, {300, y});
    Pass();
  }
  Input::TouchUp(0, {300, 260});
  Pass();
  float afterDrag = content->anchoredPosition.y;
  // The finger went from y 380 to 260, and the content followed by the full 120 upwards.
  EXPECT_FLOAT_EQ(afterDrag, -120);
  EXPECT_LT(scroll->velocity().y, 0);
  // Enough frames for the glide to die out. Where it stops is left open: past the point of
  // release, but never beyond the lower bound of -700.
  for (int i = 0; i < 600; ++i) StepFrame();
  EXPECT_LT(content->anchoredPosition.y, afterDrag);
  EXPECT_GE(content->anchoredPosition.y, -700);
  EXPECT_EQ(scroll->velocity(), (Vec2{})) << "it comes to rest";

  // Content shorter than the view sits at its top.
  content->size.y = 100;
  scroll->Clamp();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

// Three columns need 10 + 3 * 200 + 2 * 20 + 10 = 660 of the 700 available, and a fourth would
// need 880. The hidden button takes no cell, so the last of the five is the fourth one shown.
TEST_F(UiControlsTest, GridPlacesActiveChildrenRowByRowAndFitsItsHeight) {
  SceneObject* content = Place("Content", Layer("Top"), {0, 0, 700, 10});
  GridLayout* grid = content->AddComponent<GridLayout>();
  grid->cellSize = {200, 100};
  grid->spacing = {20, 10};
  grid->padding = {10, 5, 10, 5};
  grid->fitHeight = true;
  std::vector<SceneObject*> buttons;
  for (int i = 0; i < 5; ++i) buttons.push_back(Place("LevelBtnObj(Clone)", content, {0, 0, 50, 50}));
  buttons[1]->SetActive(false);
  StepFrame();
  UiNode n;
  ASSERT_TRUE(UiLayout::Locate(*buttons[4], n));
  EXPECT_EQ(n.screen, (Rect{10, 115, 200, 100})) << "three columns fit: the fourth shown button opens row two";
  ASSERT_TRUE(UiLayout::Locate(*buttons[2], n));
  EXPECT_EQ(n.screen, (Rect{230, 5, 200, 100}));
  ASSERT_TRUE(UiLayout::Locate(*content, n));
  // The content started 10 high; fitHeight makes it the sum of two rows, the gap between them and
  // the padding at both ends.
  EXPECT_FLOAT_EQ(n.screen.h, 5 + 100 + 10 + 100 + 5);
}

TEST_F(UiControlsTest, SignalListenersMayRemoveThemselvesAndAddOthers) {
  Signal<int> s;
  std::vector<std::string> calls;
  Signal<int>::Token self = 0;
  // The listener captures self by reference because its token exists only after AddListener
  // returns. It goes on using its captures after removing itself, so the signal has to keep a
  // running callback alive until it finishes.
  self = s.AddListener([&](int v) {
    calls.push_back("once " + std::to_string(v));
    s.RemoveListener(self);
    s.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  Signal<int>::Token keep = s.AddListener([&](int v) { calls.push_back("keep " + std::to_string(v)); });
  s.Invoke(1);
  s.Invoke(2);
  // A listener added during Invoke waits for the next one, so nothing is added for 1, and removing
  // the first listener does not make the loop skip keep.
  EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "keep 1", "keep 2", "added 2"}));
  EXPECT_TRUE(s.RemoveListener(keep));
  // The token is spent after the first removal, and a second attempt reports false without
  // disturbing the remaining listener.
  EXPECT_FALSE(s.RemoveListener(keep));
  s.RemoveAllListeners();
  EXPECT_EQ(s.listenerCount(), 0u);
}
