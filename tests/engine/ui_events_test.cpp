// The event system: hit testing, press/release/click/exit sequences, several fingers,
// controls hidden under a finger, event-trigger entries, drags.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UiRaycaster.hpp"
#include "engine/ui/UiText.hpp"
#include "support/UiFixture.hpp"

using namespace eng;

namespace {

// Builds touchable images with a probe that logs each event as kind and finger id, such as
// "down:0", so a test can compare whole sequences.
class UiEventsTest : public UiFixture {
 protected:
  // An image that takes touches, with a probe that records what reaches it.
  PointerProbe* Target(const std::string& name, SceneObject* parent, Rect r) {
    Image* img = Add<Image>(name, parent, r);
    return img->object().AddComponent<PointerProbe>();
  }
  // A probe for the walking controls: press, release and leaving only.
  PointerProbe* HoldTarget(const std::string& name, SceneObject* parent, Rect r) {
    PointerProbe* p = Target(name, parent, r);
    // Kinds left out of this mask are not recorded, so the sequences of these probes contain no
    // enter or click.
    p->handled = PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Exit;
    return p;
  }
};

}  // namespace

TEST_F(UiEventsTest, RaycastFindsTheTopmostTargetAndPassesOverWhatCannotBeHit) {
  // The back image covers 0 to 500 and its child 300 to 400; the front image lies over the corner
  // up to 200, in a higher layer.
  Image* back = Add<Image>("back", Layer("Middle"), {0, 0, 500, 500});
  Image* front = Add<Image>("front", Layer("Top"), {0, 0, 200, 200});
  Image* child = Add<Image>("child", &back->object(), {300, 300, 100, 100});
  EXPECT_EQ(UiRaycaster::Raycast({100, 100}), &front->object()) << "a later layer lies on top";
  EXPECT_EQ(UiRaycaster::Raycast({350, 350}), &child->object()) << "children lie on their parent";
  EXPECT_EQ(UiRaycaster::Raycast({450, 100}), &back->object());
  EXPECT_EQ(UiRaycaster::Raycast({900, 900}), nullptr);

  struct Case {
    const char* what;
    std::function<void()> apply, undo;
  } cases[] = {
      {"inactive", [&] { front->object().SetActive(false); }, [&] { front->object().SetActive(true); }},
      {"not a raycast target", [&] { front->raycastTarget = false; }, [&] { front->raycastTarget = true; }},
      {"disabled graphic", [&] { front->setEnabled(false); }, [&] { front->setEnabled(true); }},
      {"group that lets touches through", [&] { Layer("Top")->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] { World::Get().Destroy(Layer("Top")->GetComponent<CanvasGroup>()); }},
  };
  // Each case must let the touch fall through to the back image and then be undone, so that the
  // next one starts from the same scene.
  for (auto& c : cases) {
    c.apply();
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}), &back->object()) << c.what;
    c.undo();
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}), &front->object()) << "after undoing: " << c.what;
  }

  // Children outside a clipping parent cannot be touched there.
  back->object().AddComponent<ClipRect>();
  // The child now covers 450 to 550 while its clipping parent ends at 500: 520 is inside the child
  // but cut off, and 480 is inside both.
  child->object().GetComponent<UiRect>()->anchoredPosition = {450, 450};  // half outside
  EXPECT_EQ(UiRaycaster::Raycast({520, 520}), nullptr);
  EXPECT_EQ(UiRaycaster::Raycast({480, 480}), &child->object());
}

TEST_F(UiEventsTest, TapIsDownUpClickAndEnterExitAroundIt) {
  PointerProbe* btn = Target("btn", Layer("Middle"), {100, 100, 200, 100});
  Input::TouchDown(0, {150, 150});
  Pass();
  // A finger that lands on a control enters it before pressing it, both within the same pass.
  EXPECT_EQ(btn->Joined(), "enter:0 down:0");
  // The finger moves by 10 but stays on the control, so the release still counts as a click.
  Input::TouchMove(0, {160, 150});
  Pass();
  Input::TouchUp(0, {160, 150});
  Pass();
  // The exit comes last, since a lifted finger is no longer over anything.
  EXPECT_EQ(btn->Joined(), "enter:0 down:0 up:0 click:0 exit:0");
  Pass();
  EXPECT_EQ(btn->seen.size(), 5u) << "nothing more once the finger is gone";
}

TEST_F(UiEventsTest, FingerSlidingOffAHeldControlSendsExitAndNoClick) {
  PointerProbe* walk = Target("btnRight", Layer("Middle"), {100, 100, 200, 100});
  Input::TouchDown(0, {150, 150});
  Pass();
  // The control ends at x 300, so the finger has left it while still held down.
  Input::TouchMove(0, {600, 150});
  Pass();
  EXPECT_EQ(walk->Joined(), "enter:0 down:0 exit:0");
  Input::TouchUp(0, {600, 150});
  Pass();
  // The release goes to the control that was pressed, not to what lies under the finger, so a held
  // control learns that its press is over.
  EXPECT_EQ(walk->Joined(), "enter:0 down:0 exit:0 up:0") << "the press ends where the finger lifts, without a click";
}

TEST_F(UiEventsTest, TwoFingersHoldTwoControlsIndependently) {
  PointerProbe* walk = HoldTarget("btnLeft", Layer("Middle"), {0, 800, 200, 200});
  PointerProbe* jump = HoldTarget("btnJump", Layer("Middle"), {1700, 800, 200, 200});
  // The ids 3 and 7 are neither consecutive nor start at 0, so the test does not pass by treating
  // them as positions in a list.
  Input::TouchDown(3, {100, 900});
  Pass();
  Input::TouchDown(7, {1800, 900});
  Pass();
  EXPECT_TRUE(events->IsPointerPressing(3));
  EXPECT_TRUE(events->IsPointerPressing(7));
  // Lifts the second finger while the first is still down; just the control under the second may
  // hear of it.
  Input::TouchUp(7, {1800, 900});
  Pass();
  EXPECT_EQ(jump->Joined(), "down:7 up:7 exit:7");
  EXPECT_EQ(walk->Joined(), "down:3") << "the walking thumb stays down";
  Input::TouchUp(3, {100, 900});
  Pass();
  EXPECT_EQ(walk->Joined(), "down:3 up:3 exit:3");
}

TEST_F(UiEventsTest, HidingAHeldControlSendsItExit) {
  SceneObject* hud = Place("GamePanel", Layer("Middle"), {0, 0, 1920, 1080});
  PointerProbe* walk = HoldTarget("btnRight", hud, {100, 100, 200, 100});
  Input::TouchDown(0, {150, 150});
  Pass();
  // Hides the panel and not the control itself, so the event system has to notice an inactive
  // parent.
  hud->SetActive(false);
  Pass();
  // The exit is the control's one sign that the hold has ended, because no release follows.
  EXPECT_EQ(walk->Joined(), "down:0 exit:0");
  Input::TouchUp(0, {150, 150});
  Pass();
  EXPECT_EQ(walk->Joined(), "down:0 exit:0") << "a hidden control gets no release";
}

TEST_F(UiEventsTest, DownAndUpInOneFrameStillClick) {
  Button* btn = Add<Image>("btn", Layer("Middle"), {0, 0, 100, 100})->object().AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  // Both changes arrive before a single pass, so the pass has to work through them in order; the
  // final touch state alone would show no press.
  Input::TouchDown(0, {50, 50});
  Input::TouchUp(0, {50, 50});
  Pass();
  EXPECT_EQ(clicks, 1);
  // A further pass must not play the same touches again.
  Pass();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, EventsBubbleToTheNearestHandlerAndInertButtonsSwallowTaps) {
  Image* face = Add<Image>("btn", Layer("Middle"), {0, 0, 300, 100});
  Button* btn = face->object().AddComponent<Button>();
  UiText* label = Add<UiText>("Label", &face->object(), {0, 0, 300, 100});
  label->raycastTarget = true;  // a label that takes touches hands them to its button
  PointerProbe* below = Target("below", Layer("Bottom"), {0, 0, 300, 100});
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  // The second round repeats the same tap on the inert button, so the count stays at 1.
  for (bool interactable : {true, false}) {
    btn->interactable = interactable;
    Input::TouchDown(0, {50, 50});
    Pass();
    Input::TouchUp(0, {50, 50});
    Pass();
  }
  EXPECT_EQ(clicks, 1) << "only the interactable round clicks";
  EXPECT_TRUE(below->seen.empty()) << "an inert button still covers what lies under it";
  // The label is what the touch hits, but the lookup climbs to the object that holds the button.
  EXPECT_EQ(EventSystem::ControlAt({50, 50}), &face->object());
}

TEST_F(UiEventsTest, EventTriggerEntriesRunInOrderForTheirKindsOnly) {
  Image* img = Add<Image>("imgCat", Layer("Middle"), {0, 0, 100, 100});
  Button* parentButton = Add<Image>("card", Layer("Middle"), {0, 0, 400, 400})->object().AddComponent<Button>();
  // The card was made later and would otherwise cover the image at (40, 40); as its child, the
  // image lies on top.
  img->object().transform().SetParent(&parentButton->object().transform(), false);
  EventTrigger* trigger = img->object().AddComponent<EventTrigger>();
  std::vector<std::string> calls;
  trigger->AddEntry(PointerEventKind::Down).callback.AddListener([&](PointerEventData& e) {
    calls.push_back("down " + std::to_string(static_cast<int>(e.position.x)));
  });
  // A second entry for the same kind does not replace the first: both run, in the order they were
  // added.
  trigger->AddEntry(PointerEventKind::Down).callback.AddListener([&](PointerEventData&) { calls.push_back("down again"); });
  trigger->AddEntry(PointerEventKind::Up).callback.AddListener([&](PointerEventData&) { calls.push_back("up"); });
  int clicks = 0;
  parentButton->onClick.AddListener([&] { ++clicks; });

  Input::TouchDown(0, {40, 40});
  Pass();
  Input::TouchUp(0, {40, 40});
  Pass();
  // The handler is looked up for each kind separately: the trigger takes the press and the
  // release, and the click still climbs to the card.
  EXPECT_EQ(calls, (std::vector<std::string>{"down 40", "down again", "up"}));
  EXPECT_EQ(clicks, 1) << "the trigger has no click entry, so the click reaches the button above";
  EXPECT_EQ(trigger->entries().size(), 3u);
}

TEST_F(UiEventsTest, DraggingAScrollViewTakesThePressFromTheButtonUnderTheFinger) {
  SceneObject* view = Place("levelList", Layer("Top"), {100, 100, 400, 300});
  view->AddComponent<Image>();
  ScrollView* scroll = view->AddComponent<ScrollView>();
  SceneObject* content = Place("Content", view, {0, 0, 400, 900});
  scroll->content = content->GetComponent<UiRect>();
  // The button covers y 100 to 200 on screen, because the content starts at the top of the view.
  Button* level = Add<Image>("level", content, {0, 0, 400, 100})->object().AddComponent<Button>();
  int clicks = 0;
  level->onClick.AddListener([&] { ++clicks; });

  // A tap that wobbles less than the threshold still clicks.
  Input::TouchDown(0, {200, 150});
  Pass();
  // Moves by 3 along each axis, too little to become a drag.
  Input::TouchMove(0, {203, 147});
  Pass();
  Input::TouchUp(0, {203, 147});
  Pass();
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->GetComponent<UiRect>()->anchoredPosition.y, 0);

  // A drag upwards scrolls the list instead.
  Input::TouchDown(1, {200, 350});
  Pass();
  for (float y : {330.0f, 300.0f, 250.0f}) {
    Input::TouchMove(1, {200, y});
    Pass();
  }
  // Checked while the finger is still down, since lifting it ends the drag.
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_FALSE(level->isPressed());
  Input::TouchUp(1, {200, 250});
  Pass();
  EXPECT_EQ(clicks, 1);
  // The finger went from 350 to 250 and the content moved by the same 100, including the distance
  // that first turned the press into a drag.
  EXPECT_FLOAT_EQ(content->GetComponent<UiRect>()->anchoredPosition.y, -100) << "the list keeps its place under the finger";
}

TEST_F(UiEventsTest, FingerLostWithoutLiftingIsReleasedWithoutClick) {
  PointerProbe* btn = Target("btn", Layer("Middle"), {0, 0, 100, 100});
  // Enter and exit are left out of the mask, so just the end of the press and a possible click can
  // follow the "down".
  btn->handled = PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Click;
  Input::TouchDown(0, {50, 50});
  Pass();
  // Drops the touches without reporting a lift, so the next pass finds the finger gone. The
  // control still needs its release, or it would stay pressed.
  Input::Reset();
  Pass();
  EXPECT_EQ(btn->Joined(), "down:0 up:0");
}
