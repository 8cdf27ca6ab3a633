/*
 * Drives the game from what is on show. Frame lands pending input, updates how long panels have
 * been shown, then gives the frame to a planned errand if there is one; otherwise it handles
 * stories, then a result, or else the level and the menu. Their input goes through Emit, which
 * records it in script_ and replays it from applying_. Frame needs consecutive frame numbers,
 * because many triggers test a frame count for equality and a skipped frame would miss them.
 */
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

// Seconds a screen is left to settle before its photograph, and the player's pace.
constexpr float kLookAtStory = 8;
constexpr float kLookAtCard = 1;
constexpr float kLookAtLevel = 8;
constexpr float kReadResult = 1.5f;
constexpr float kPauseAfter = 14;
constexpr int kLevelToPause = 1;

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

eng::ScriptEvent Event(Kind kind, long frame) {
  eng::ScriptEvent e;
  e.kind = kind;
  e.at = frame;
  return e;
}

eng::ScriptEvent Touch(long frame, eng::Vec2 at, const char* phase) {
  eng::ScriptEvent e = Event(Kind::Touch, frame);
  e.point = at;
  e.phase = phase;
  return e;
}

}  // namespace

AutoPlayer::AutoPlayer(Goal goal, eng::Vec2 screenCentre, Hands hands)
    : goal_(goal),
      hands_(hands),
      jitter_(hands.seed),
      centre_(screenCentre),
      pilot_(hands.reaction > 0 ? LevelPilot(Sight::Screen(), hands.reaction) : LevelPilot()) {}

// With a reaction of 0.25 s, a jitter of 0.05 s and 60 fps, input lands 12 to 18 frames on, and at
// least one frame on in any case. lastLanding_ keeps the order: if one input lands at frame 118
// and the next draws 115, that one moves to 118 too, so a release cannot overtake its press.
void AutoPlayer::Late(eng::ScriptEvent e) {
  std::uniform_real_distribution<float> jitter(-hands_.jitter, hands_.jitter);
  long lands = e.at + std::max(1L, Seconds(hands_.reaction + jitter(jitter_)));
  lastLanding_ = std::max(lastLanding_, lands);
  e.at = lastLanding_;
  Emit(std::move(e));
}

void AutoPlayer::Emit(eng::ScriptEvent e) {
  script_.push_back(e);
  // Through the replay path itself, so the written script does exactly this.
  applying_.push_back(std::make_unique<eng::InputScriptPlayer>(std::vector<eng::ScriptEvent>{std::move(e)}));
  // Input due now takes effect at once; input for a later frame waits in applying_ until Frame
  // reaches it.
  applying_.back()->Apply(frame_);
}

void AutoPlayer::Tap(const std::string& control) {
  eng::ScriptEvent e = Event(Kind::Tap, frame_);
  e.target = control;
  Emit(std::move(e));
}

void AutoPlayer::ReleaseRight() {
  // Callers may ask on each frame: clearing piloting_ makes it one release per stretch of
  // steering.
  if (!piloting_) return;
  eng::ScriptEvent e = Event(Kind::Release, frame_);
  e.target = "btnRight";
  Emit(std::move(e));
  piloting_ = false;
}

void AutoPlayer::Shot(const std::string& name, long frame) {
  for (const Screen& s : screens_)
    if (s.name == name) return;
  screens_.push_back({frame, name});
}

std::string AutoPlayer::Where() const {
  return " meter " + std::to_string(std::lround(meter_ * 100)) + "% x " + std::to_string(std::lround(lastX_));
}

std::string AutoPlayer::LevelName() const { return "level" + std::to_string(LevelDataMgr::Instance()->CurLevelId()); }

void AutoPlayer::TrackPanels() {
  for (const auto& [name, state] : UIMgr::Instance()->PanelStates()) {
    // A break in showing drops the entry, so the count restarts from 0; try_emplace keeps the
    // first frame while the panel stays up.
    if (state != "shown") shownSince_.erase(name);
    else shownSince_.try_emplace(name, frame_);
  }
}

long AutoPlayer::ShownFor(const std::string& panel) const {
  auto it = shownSince_.find(panel);
  return it == shownSince_.end() ? -1 : frame_ - it->second;
}

bool AutoPlayer::RunErrand() {
  if (errand_.empty()) return false;
  // -1 means the first step has no time yet. Later delays run from the step before: at 60 fps, a
  // 1.5 s step follows 90 frames after its predecessor.
  if (errandNext_ < 0) errandNext_ = frame_ + Seconds(errand_.front().delay);
  if (frame_ < errandNext_) return true;
  Step step = errand_.front();
  errand_.erase(errand_.begin());
  if (!step.shot.empty()) Shot(step.shot, frame_);
  if (!step.control.empty()) Tap(step.control);
  if (step.quit) {
    story_.push_back("quit at frame " + std::to_string(frame_));
    Emit(Event(Kind::Quit, frame_));
    finished_ = true;
  }
  errandNext_ = errand_.empty() ? -1 : frame_ + Seconds(errand_.front().delay);
  return true;
}

void AutoPlayer::Stories() {
  for (const char* panel : {"PlotShowStartPanel", "PlotShowEndPanel"}) {
    long shown = ShownFor(panel);
    if (shown < 0) continue;
    bool opening = panel == std::string("PlotShowStartPanel");
    if (!opening) closingStorySeen_ = true;
    std::string name = opening ? "opening_story" : "closing_story";
    if (shown == Seconds(kLookAtStory)) Shot(name, frame_);
    if (!storyTouched_ && StoryWaitsForTouch()) {
      Shot(name + "_end", frame_ - 1);
      Emit(Touch(frame_, centre_, "down"));
      Emit(Touch(frame_ + 1, centre_, "up"));
      storyTouched_ = true;
    }
    return;
  }
  // Reached when neither story is up, which allows one touch for the next.
  storyTouched_ = false;
}

void AutoPlayer::Result() {
  ReleaseRight();
  // A moment to read it, as a player would.
  if (ShownFor("GameOverPanel") != Seconds(kReadResult)) return;
  bool won = ControlActive("btnNext");
  story_.push_back((won ? "won " : "lost ") + LevelName() + " at frame " + std::to_string(frame_) + Where());
  Shot(LevelName() + (won ? "_won" : "_lost"), frame_ - 1);
  // A first win ends that goal, and slow hands get no second try; otherwise the button leads on to
  // the next level or a retry.
  if ((won && goal_ == Goal::FirstWin) || (!won && slow())) {
    finished_ = true;
    return;
  }
  Tap(won ? "btnNext" : "btnReStart");
}

void AutoPlayer::Level() {
  if (ShownFor("LevelShowPanel") == Seconds(kLookAtCard)) Shot(LevelName() + "_title", frame_);
  PlayerObject* cat = ShownFor("GamePanel") >= 0 ? LevelDataMgr::Instance()->Player() : nullptr;
  if (cat) {
    // What hurt the cat, for tuning a level: a rise well beyond the meter's own climb.
    float value = cat->CurValue;
    // A rise from 40 to 46 is logged as +6, one from 40 to 40.5 is not. On the first steered frame
    // piloting_ is still false, so a value left from an earlier try is not compared.
    if (slow() && piloting_ && value > lastValue_ + 1)
      story_.push_back("hit +" + std::to_string(std::lround(value - lastValue_)) + " at x " +
                       std::to_string(cat->transform().position().x) + " frame " + std::to_string(frame_));
    lastValue_ = value;
    meter_ = cat->CurValueProcess();
    lastX_ = cat->transform().position().x;
  }
  if (!cat || cat->IsDead || ShownFor("GamePausePanel") >= 0) {
    ReleaseRight();
    return;
  }
  // Steering starts afresh after a death or a pause, and so does the piloted count. Without
  // pausedOnce_ the pause below would therefore come round again.
  if (!piloting_) {
    pilot_.Reset();
    pilotingSince_ = frame_;
  }
  piloting_ = true;
  long piloted = frame_ - pilotingSince_;
  if (piloted == Seconds(kLookAtLevel)) Shot(LevelName() + "_play", frame_);
  if (goal_ == Goal::Menu && !pausedOnce_ && piloted == Seconds(kPauseAfter) &&
      LevelDataMgr::Instance()->CurLevelId() == kLevelToPause) {
    pausedOnce_ = true;
    errand_ = {{0, "btnTemp", ""}, {1.5f, "btnClose", "pause"}};
    return;
  }
  pilot_.Steer(*cat, frame_, fps_, [this](eng::ScriptEvent e) { slow() ? Late(std::move(e)) : Emit(std::move(e)); });
}

void AutoPlayer::Menu() {
  if (toured_ || !closingStorySeen_ || ShownFor("MenuPanel") != Seconds(1)) return;
  toured_ = true;
  story_.push_back("reached the menu at frame " + std::to_string(frame_));
  // A step takes its picture before its tap, so each shot shows what the previous tap opened:
  // btnChooseLevel opens the list that the second step photographs as level_list.
  errand_ = {{0, "btnChooseLevel", "menu"},
             {1.5f, "btnReturn", "level_list"},
             {1, "btnSetting", ""},
             {1.5f, "btnClose", "settings"},
             {1, "", "", true}};
}

void AutoPlayer::Frame(long frame, float fps) {
  frame_ = frame;
  fps_ = fps;
  // Runs even once finished_ is set, so a finger still down is lifted.
  for (auto& p : applying_) p->Apply(frame);
  std::erase_if(applying_, [](const auto& p) { return p->finished(); });
  if (finished_) return;
  TrackPanels();
  if (RunErrand()) return;

  Stories();
  if (ShownFor("GameOverPanel") >= 0) return Result();
  // Stories, just above, may have set closingStorySeen_ in this same frame; the closing story then
  // counts as the win.
  if (goal_ == Goal::FirstWin && closingStorySeen_) {
    story_.push_back("won the last level at frame " + std::to_string(frame) + Where());
    finished_ = true;
    return;
  }
  Level();
  if (goal_ == Goal::Menu) Menu();
}
