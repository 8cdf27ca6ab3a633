#pragma once
// Plays the game as a patient player would, frame by frame, and keeps its input as a script:
// it waits out the title cards, lets each story play to its end and touches the screen to go
// on, steers the cat through the levels, and takes "next" on a won result ("again" on a lost
// one). Its input goes through the same replay path a script takes, so the script it writes
// replays the run exactly.
#include <memory>
#include <string>
#include <vector>

#include "LevelPilot.hpp"
#include "engine/app/App.hpp"
#include "engine/app/InputScript.hpp"

class AutoPlayer {
 public:
  enum class Goal {
    FirstWin,  // stop at the first won level
    Menu,      // play on until the menu after the closing story, then quit
  };
  AutoPlayer(Goal goal, eng::Vec2 screenCentre);

  // Once a frame, before the frame's input is used; `fps` is the game's frame rate.
  void Frame(long frame, float fps);
  bool finished() const { return finished_; }
  const std::vector<eng::ScriptEvent>& script() const { return script_; }
  // One line of what happened (levels won and lost, where it ended).
  const std::vector<std::string>& story() const { return story_; }

 private:
  void Emit(eng::ScriptEvent e);
  void LeaveStoryWhenItEnds(long frame);
  void TakeResult(long frame);
  void ReleaseRight(long frame);
  long Seconds(float s) const { return static_cast<long>(s * fps_ + 0.5f); }

  Goal goal_;
  eng::Vec2 centre_;
  float fps_ = 60;
  LevelPilot pilot_;
  bool piloting_ = false;
  long resultSince_ = -1;
  long menuSince_ = -1;
  bool storyTouched_ = false;
  bool closingStorySeen_ = false;
  bool finished_ = false;
  std::vector<eng::ScriptEvent> script_;
  std::vector<std::string> story_;
  // The input of recent frames still being applied (a tap lifts its finger a frame later).
  std::vector<std::unique_ptr<eng::InputScriptPlayer>> applying_;
  long frame_ = 0;
};
