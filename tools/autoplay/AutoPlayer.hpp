#pragma once
// Plays the game as a patient player would, frame by frame, and keeps its input as a script:
// it waits out the title cards, lets each story play to its end and touches the screen to go
// on, steers the cat through the levels, and takes "next" on a won result ("again" on a lost
// one). On the way from a first launch it also pauses once, and at the end looks at the level
// list and the settings before it quits. Its input goes through the same replay path a script
// takes, so the script it writes replays the run exactly; the frames worth a screenshot are
// kept with a name for each screen. With slow hands it plays as a first-time player: it sees
// only the screen, its input lands a reaction time (with seeded jitter) after it decided, and
// it gets one try at the level.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LevelPilot.hpp"
#include "engine/input/InputScript.hpp"

class AutoPlayer {
 public:
  enum class Goal {
    FirstWin,  // stop at the first won level
    Menu,      // play on until the menu after the closing story, then quit
  };
  struct Screen {
    long frame;
    std::string name;
  };
  // How the player's hand follows its eye, in seconds; a reaction of 0 plays the shipped route.
  struct Hands {
    float reaction = 0;
    float jitter = 0;  // each input lands up to this much earlier or later
    unsigned long long seed = 0;
  };
  AutoPlayer(Goal goal, eng::Vec2 screenCentre, Hands hands);

  // Once a frame, before the frame's input is used; `fps` is the game's frame rate.
  void Frame(long frame, float fps);
  bool finished() const { return finished_; }
  const std::vector<eng::ScriptEvent>& script() const { return script_; }
  const std::vector<Screen>& screens() const { return screens_; }
  // One line for each thing that happened (levels won and lost, where it ended).
  const std::vector<std::string>& story() const { return story_; }

 private:
  // A step of a planned errand: after `delay` seconds, tap `control` (if any), photograph
  // the screen as `shot` (if any), or quit.
  struct Step {
    float delay;
    std::string control;
    std::string shot;
    bool quit = false;
  };

  void TrackPanels();
  // Frames `panel` has been shown without a break; -1 when it is not shown.
  long ShownFor(const std::string& panel) const;
  bool RunErrand();
  void Stories();
  void Result();
  void Level();
  void Menu();

  void Emit(eng::ScriptEvent e);
  // The pilot's input, landing one reaction time on (never before an earlier one).
  void Late(eng::ScriptEvent e);
  bool slow() const { return hands_.reaction > 0; }
  void Tap(const std::string& control);
  void ReleaseRight();
  void Shot(const std::string& name, long frame);
  std::string LevelName() const;
  std::string Where() const;
  long Seconds(float s) const { return static_cast<long>(s * fps_ + 0.5f); }

  Goal goal_;
  Hands hands_;
  std::mt19937_64 jitter_;
  long lastLanding_ = 0;
  float meter_ = 0;  // the cat's urge fraction at its last frame in a level
  float lastX_ = 0;  // and where it was
  float lastValue_ = 0;
  eng::Vec2 centre_;
  float fps_ = 60;
  long frame_ = 0;
  LevelPilot pilot_;
  bool piloting_ = false;
  long pilotingSince_ = -1;
  bool storyTouched_ = false;
  bool closingStorySeen_ = false;
  bool pausedOnce_ = false;
  bool toured_ = false;
  bool finished_ = false;
  std::map<std::string, long> shownSince_;
  std::vector<Step> errand_;
  long errandNext_ = -1;
  std::vector<eng::ScriptEvent> script_;
  std::vector<Screen> screens_;
  std::vector<std::string> story_;
  // The input of recent frames still being applied (a tap lifts its finger a frame later).
  std::vector<std::unique_ptr<eng::InputScriptPlayer>> applying_;
};
