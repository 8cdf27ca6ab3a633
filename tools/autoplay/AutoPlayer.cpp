#include "AutoPlayer.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiFinder.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"

namespace {

using Kind = eng::ScriptEvent::Kind;

std::string PanelState(const char* panel) {
  for (const auto& [name, state] : UIMgr::Instance()->PanelStates())
    if (name == panel) return state;
  return "none";
}
bool Shown(const char* panel) { return PanelState(panel) == "shown"; }

bool ControlActive(const char* name) {
  return eng::UiFinder::TopmostControl([&](eng::SceneObject& o) { return o.name() == name; }) != nullptr;
}

// The stories say "点击屏幕任意地方跳转" once a touch leaves them.
bool StoryWaitsForTouch() {
  bool waiting = false;
  eng::UiFinder::ForEachUnderCanvases([&](eng::SceneObject& o) {
    if (waiting || o.name() != "txtTip" || !o.activeInHierarchy()) return;
    if (const auto* tip = o.GetComponent<eng::TextLabel>()) waiting = tip->text == "点击屏幕任意地方跳转";
  });
  return waiting;
}

eng::ScriptEvent Touch(long frame, eng::Vec2 at, const char* phase) {
  eng::ScriptEvent e;
  e.kind = Kind::Touch;
  e.at = frame;
  e.point = at;
  e.phase = phase;
  return e;
}

eng::ScriptEvent OnControl(Kind kind, long frame, const char* control) {
  eng::ScriptEvent e;
  e.kind = kind;
  e.at = frame;
  e.target = control;
  return e;
}

}  // namespace

AutoPlayer::AutoPlayer(Goal goal, eng::Vec2 screenCentre) : goal_(goal), centre_(screenCentre) {}

void AutoPlayer::Emit(eng::ScriptEvent e) {
  script_.push_back(e);
  // Through the replay path itself, so the written script does exactly this.
  applying_.push_back(std::make_unique<eng::InputScriptPlayer>(std::vector<eng::ScriptEvent>{std::move(e)}));
  applying_.back()->Apply(frame_);
}

void AutoPlayer::ReleaseRight(long frame) {
  if (!piloting_) return;
  Emit(OnControl(Kind::Release, frame, "btnRight"));
  piloting_ = false;
}

void AutoPlayer::LeaveStoryWhenItEnds(long frame) {
  if (storyTouched_ || !StoryWaitsForTouch()) return;
  Emit(Touch(frame, centre_, "down"));
  Emit(Touch(frame + 1, centre_, "up"));
  storyTouched_ = true;
}

void AutoPlayer::TakeResult(long frame) {
  if (resultSince_ < 0) resultSince_ = frame;
  // A moment to read it, as a player would.
  if (frame - resultSince_ != Seconds(1.5f)) return;
  bool won = ControlActive("btnNext");
  story_.push_back((won ? "won level " : "lost level ") + std::to_string(LevelDataMgr::Instance()->CurLevelId()) +
                   " at frame " + std::to_string(frame));
  if (won && goal_ == Goal::FirstWin) {
    finished_ = true;
    return;
  }
  Emit(OnControl(Kind::Tap, frame, won ? "btnNext" : "btnReStart"));
}

void AutoPlayer::Frame(long frame, float fps) {
  frame_ = frame;
  fps_ = fps;
  for (auto& p : applying_) p->Apply(frame);
  std::erase_if(applying_, [](const auto& p) { return p->finished(); });
  if (finished_) return;

  bool story = Shown("PlotShowStartPanel") || Shown("PlotShowEndPanel");
  if (Shown("PlotShowEndPanel")) closingStorySeen_ = true;
  if (story) LeaveStoryWhenItEnds(frame);
  else storyTouched_ = false;

  if (Shown("GameOverPanel")) {
    ReleaseRight(frame);
    TakeResult(frame);
    return;
  }
  resultSince_ = -1;

  if (eng::World::Get().activeSceneName() == "Plot" && goal_ == Goal::FirstWin && closingStorySeen_) {
    story_.push_back("won the last level at frame " + std::to_string(frame));
    finished_ = true;
    return;
  }

  PlayerObject* cat = Shown("GamePanel") ? LevelDataMgr::Instance()->Player() : nullptr;
  if (cat && !cat->IsDead) {
    if (!piloting_) pilot_.Reset();
    piloting_ = true;
    pilot_.Steer(*cat, frame, fps_, [this](eng::ScriptEvent e) { Emit(std::move(e)); });
  } else {
    ReleaseRight(frame);
  }

  if (goal_ == Goal::Menu && closingStorySeen_ && Shown("MenuPanel")) {
    if (menuSince_ < 0) menuSince_ = frame;
    if (frame - menuSince_ == Seconds(1)) {
      story_.push_back("reached the menu at frame " + std::to_string(frame));
      Emit(OnControl(Kind::Quit, frame, ""));
      finished_ = true;
    }
  }
}
