// Animator controllers: transitions on parameters, clips on the object, events, speed.
#include <gtest/gtest.h>

#include "engine/anim/AnimProperties.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"

using namespace eng;

namespace {

// Drives animator controllers from JSON text to what they do to an object. A Rig parses the sample
// controller and puts it on a fresh object beside an EventSink, which counts or stores what the
// clips' events call. The tests then set parameters and step time by hand with Advance, so no
// frame loop is needed; one goes through Time and OnAfterFrame instead. The last three use no Rig:
// they parse small controllers and check the error text or the warnings. World and Time are
// reached through static calls, so a test that changes the time scale has to put it back.
class EventSink : public Component {
 public:
  int overs = 0;
  std::vector<std::string> said;
  void AnimOver() { ++overs; }
  void Say(const std::string& what) { said.push_back(what); }
};
// The names registered here must match the "function" strings in kController's events. Say is
// handed the event's "string"; AnimOver takes nothing.
URGE_COMPONENT(EventSink).Method("AnimOver", &EventSink::AnimOver).Method("Say", &EventSink::Say);

// Built so that each clip leaves a trace a test can read: idle moves x from 0 to 2 in one second,
// and the walk clips hold a constant rotation of -1 or 1 that tells which one plays. The dead
// clip's event sits exactly at its end, 0.5 s. Dead and Gone share that clip, so only the state
// name tells them apart.
const char* kController = R"({
  "parameters": { "IsDead": false, "Dir": 1.0, "MoveSpeed": 0.0 },
  "default": "Idle",
  "clips": {
    "idle": { "length": 1, "loop": true, "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [1, [2, 0]]] } ],
              "events": [ { "time": 0.5, "function": "Say", "string": "喵" } ] },
    "walk_l": { "length": 1, "loop": true, "tracks": [ { "property": "rotation", "keys": [[0, -1]] } ] },
    "walk_r": { "length": 1, "loop": true, "tracks": [ { "property": "rotation", "keys": [[0, 1]] } ] },
    "dead": { "length": 0.5, "events": [ { "time": 0.5, "function": "AnimOver" } ] }
  },
  "states": {
    "Idle": { "clip": "idle" },
    "Walk": { "blend": { "parameter": "Dir", "clips": [[0, "walk_l"], [1, "walk_r"]] } },
    "Dead": { "clip": "dead" },
    "Gone": { "clip": "dead" }
  },
  "transitions": [
    { "from": "Idle", "to": "Walk", "when": [["MoveSpeed", ">", 0.5]] },
    { "from": "Walk", "to": "Idle", "when": [["MoveSpeed", "<", 0.5]] },
    { "from": "Any", "to": "Dead", "when": [["IsDead", "==", true]] },
    { "from": "Dead", "to": "Gone", "exitTime": 1.0 }
  ]
})";

// Has no destructor, so the object stays in the World after the Rig goes out of scope.
struct Rig {
  SceneObject* obj;
  Animator* anim;
  EventSink* sink;
  Rig() {
    obj = World::Get().CreateObject("cat");
    sink = obj->AddComponent<EventSink>();
    anim = obj->AddComponent<Animator>();
    std::string err;
    auto c = AnimatorController::Parse(nlohmann::json::parse(kController), "test", err);
    // EXPECT, because gtest's fatal ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_NE(c, nullptr) << err;
    anim->SetController(c);
  }
};

}  // namespace

TEST(Animator, ParametersDriveTransitionsAndBlendPicksTheClip) {
  Rig r;
  EXPECT_EQ(r.anim->currentStateName(), "Idle");
  r.anim->SetFloat("MoveSpeed", 1);
  r.anim->Advance(0.1f);
  EXPECT_EQ(r.anim->currentStateName(), "Walk");
  // The step before made the switch to Walk. Rotation is read only after a further step, so the
  // check does not depend on whether the switching step already samples the new clip.
  r.anim->Advance(0.1f);
  EXPECT_FLOAT_EQ(r.obj->transform().localRotation(), 1) << "Dir 1 picks the right-facing clip";
  // Dir 0 and 1 lie exactly on the blend's two entries, so the pick is clear. The state stays Walk
  // while the clip under it changes.
  r.anim->SetFloat("Dir", 0);
  r.anim->Advance(0.1f);
  EXPECT_FLOAT_EQ(r.obj->transform().localRotation(), -1);
  r.anim->SetFloat("MoveSpeed", 0);
  r.anim->Advance(0.1f);
  EXPECT_EQ(r.anim->currentStateName(), "Idle");
}

TEST(Animator, TracksSampleTheClipAndLoopingEventsFireEveryPass) {
  Rig r;
  r.anim->Advance(0.25f);
  // A quarter of the way from x 0 to x 2 is 0.5.
  EXPECT_NEAR(r.obj->transform().localPosition().x, 0.5f, 1e-5f);
  r.anim->Advance(0.5f);  // passes 0.5
  // Time runs 0.25, 0.75, 1.75. The last step wraps round the one-second loop and meets the event
  // of the second pass, so two calls are expected in all.
  r.anim->Advance(1.0f);  // passes 1.5
  EXPECT_EQ(r.sink->said, (std::vector<std::string>{"喵", "喵"}));
  EXPECT_NEAR(r.anim->normalizedTime(), 1.75f, 1e-5f) << "normalised time counts on past 1";
}

TEST(Animator, AnOneShotClipEndsWithItsEventOnceAndExitTimeMovesOn) {
  Rig r;
  r.anim->SetBool("IsDead", true);
  // Idle has no transition of its own to Dead; this one comes from the "Any" rule. The step is
  // tiny so that the dead clip has barely begun.
  r.anim->Advance(0.01f);
  ASSERT_EQ(r.anim->currentStateName(), "Dead");
  r.anim->Advance(0.2f);
  EXPECT_EQ(r.sink->overs, 0) << "never at the moment of entry";
  r.anim->Advance(0.2f);
  // The steps since entry now add up to 0.6 s, past the clip's 0.5 s. The event at the very end
  // must still fire although exitTime 1.0 leaves the state at that same point.
  r.anim->Advance(0.2f);
  EXPECT_EQ(r.sink->overs, 1);
  // IsDead is still true here, so this also expects the "Any" rule not to pull the cat straight
  // back to Dead.
  EXPECT_EQ(r.anim->currentStateName(), "Gone");
}

TEST(Animator, PlayByNameSpeedAndFrozenGameTime) {
  Rig r;
  // The second argument is normalised time: 0.5 of the 0.5 s clip is 0.25 s in.
  r.anim->Play("Gone", 0.5f);
  EXPECT_NEAR(r.anim->normalizedTime(), 0.5f, 1e-6f);
  r.anim->speed = 2;
  // 0.125 s at speed 2 is 0.25 s of clip, half its length, which takes 0.5 to 1.0.
  r.anim->Advance(0.125f);
  EXPECT_NEAR(r.anim->normalizedTime(), 1.0f, 1e-5f);
  r.anim->Play("Idle");
  r.anim->speed = 1;
  Time::setTimeScale(0);
  // With the scale at 0 this frame has no game time but 0.5 s of unscaled time. OnAfterFrame takes
  // its step from Time, so the same frame serves both checks below.
  Time::BeginFrame(0.5f);
  r.anim->OnAfterFrame();
  EXPECT_NEAR(r.anim->normalizedTime(), 0, 1e-6f) << "game time frozen";
  r.anim->unscaledTime = true;
  r.anim->OnAfterFrame();
  EXPECT_NEAR(r.anim->normalizedTime(), 0.5f, 1e-6f);
  // The scale is static and would stay frozen for later tests in this process.
  Time::setTimeScale(1);
}

TEST(Animator, BrokenControllersNameTheProblem) {
  std::string err;
  EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(R"({"states":{"A":{"clip":"nope"}}})"), "Anim/Cat", err), nullptr);
  EXPECT_NE(err.find("Anim/Cat"), std::string::npos);
  EXPECT_NE(err.find("no clip named nope"), std::string::npos);
  EXPECT_EQ(
      AnimatorController::Parse(
          nlohmann::json::parse(R"({"states":{"A":{}},"transitions":[{"from":"A","to":"A","when":[["X","==",1]]}]})"), "c", err),
      nullptr);
  EXPECT_NE(err.find("unknown parameter X"), std::string::npos);
}

// Values of the wrong kind are reported with the controller's name and the key, never thrown.
TEST(Animator, ValuesOfTheWrongKindNameTheirKey) {
  // Each message is looked for as a part of the error, so an entry spells out only the key, the
  // kind or the place that matters. 1e300 is a valid JSON number but does not fit a float.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"states":{"A":{"speed":true}}})", "Anim/Cat: \"speed\" must be a number, not true or false"},
      {R"({"states":{"A":{}},"default":5})", "Anim/Cat: \"default\" must be a string, not a number"},
      {R"({"clips":{"c":{"length":"long"}},"states":{"A":{"clip":"c"}}})", "clip c: \"length\" must be a number, not a string"},
      {R"({"clips":{"c":{"loop":1}},"states":{"A":{"clip":"c"}}})", "clip c: \"loop\" must be true or false, not a number"},
      {R"({"clips":{"c":{"tracks":[{"property":"x","target":4}]}},"states":{"A":{"clip":"c"}}})", "\"target\" must be a string"},
      {R"({"clips":{"c":{"tracks":[{"property":"x","keys":[[1e300,1]]}]}},"states":{"A":{"clip":"c"}}})",
       "track 0: a key's time is out of range"},
      {R"({"clips":{"c":{"events":[{"time":0,"function":"F","string":[]}]}},"states":{"A":{"clip":"c"}}})",
       "\"string\" must be a string, not a list"},
      {R"({"states":{"A":{"blend":{"parameter":3,"clips":[]}}}})", "state A: the blend's \"parameter\" must be a string"},
      {R"({"parameters":{"p":1e300},"states":{"A":{}}})", "parameter p is out of range"},
      {R"({"states":{"A":{}},"transitions":[{"to":"A","exitTime":"soon"}]})", "\"exitTime\" must be a number"},
      {R"({"states":{"A":{}},"transitions":[{"to":"A","when":{"a":1}}]})", "transition 0: \"when\" must be a list"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(c.json), "Anim/Cat", err), nullptr) << c.json;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.json << " -> " << err;
  }
}

// What loads but could never apply is warned about, naming the controller and the place: a
// track of a property no module has, a key of the wrong kind, a true/false parameter compared
// with 1.5. The controller still loads.
TEST(Animator, UnusableTracksAndConditionsAreWarnedAboutNamingThePlace) {
  // Without this the sprite track would be reported as an unknown property. The setter accepts
  // everything, so the warning about the key 3 has to come from the declared kind, string.
  anim::RegisterProperty(
      "sprite", [](SceneObject&, const AnimValue&) { return true; }, anim::KindOf<std::string>());
  // Must exist before Parse runs, since the warnings are logged while the controller loads.
  log::Capture log;
  std::string err;
  auto c = AnimatorController::Parse(nlohmann::json::parse(R"({
    "parameters": { "IsJump": false },
    "clips": { "c": { "tracks": [ { "property": "positoin", "keys": [[0, [1, 2]]] },
                                  { "property": "sprite", "keys": [[0, "Cat/idle"], [0.5, 3]] },
                                  { "property": "position", "keys": [[0, [1, 2]]] } ] } },
    "states": { "A": { "clip": "c" }, "B": { "clip": { "tracks": [ { "property": "rotation", "keys": [[0, "up"]] } ] } } },
    "transitions": [ { "from": "A", "to": "B", "when": [["IsJump", "==", 1.5]] },
                     { "from": "B", "to": "A", "when": [["IsJump", "==", false]] } ]
  })"),
                                     "Anim/Cat", err);
  ASSERT_NE(c, nullptr) << err;
  for (const char* warned : {"animator controller Anim/Cat: clip c: track 0: no property 'positoin'",
                             "animator controller Anim/Cat: clip c: track 1: 'sprite' takes a string, not a number",
                             "animator controller Anim/Cat: state B: track 0: 'rotation' takes a number, not a string",
                             "animator controller Anim/Cat: transition 0: parameter IsJump is true or false, not 1.5"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, warned)) << warned;
  // The position track and the comparison with false are the usable ones. The exact count catches
  // a warning raised for either of them.
  EXPECT_EQ(log.Lines().size(), 4u) << "a usable track or condition says nothing";
}
