#pragma once
// An animator controller: parameters, states with clips, and transitions on parameter
// conditions. Read from a JSON file:
//
//   { "parameters": { "IsJump": false, "Dir": 1.0 },
//     "default": "Idle",
//     "clips": { "idle_r": {clip}, ... },                 // named clips, used by the states
//     "states": { "Idle": { "clip": "idle_r", "speed": 1 },
//                 "Walk": { "blend": { "parameter": "Dir", "clips": [[0, "walk_l"], [1, "walk_r"]] } } },
//     "transitions": [ { "from": "Idle", "to": "Walk", "when": [["MoveSpeed", ">", 0.5]] },
//                      { "from": "Any", "to": "Dead", "when": [["IsDead", "==", true]] },
//                      { "from": "Land", "to": "Idle", "exitTime": 1.0 } ] }
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace eng {

struct AnimCondition {
  enum class Op { Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual };
  std::string parameter;
  Op op = Op::Equal;
  float number = 0;  // booleans compare as 0/1
};

struct AnimState {
  std::string name;
  float speed = 1;
  std::string blendParameter;                                 // empty: a single clip
  std::vector<std::pair<float, const AnimationClip*>> clips;  // threshold -> clip
  // The clip whose threshold is nearest `blendValue` (the only one without a blend); null when
  // the state has none. Clips belong to the controller.
  const AnimationClip* ClipFor(float blendValue) const;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  float exitTime = -1;  // normalised time the source must reach; < 0: none
};

class AnimatorController {
 public:
  // nullptr with an error naming `displayName` when the description is broken.
  [[nodiscard]] static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, const std::string& displayName,
                                                                 std::string& error);
  // Reads <resources>/<path>.json once and keeps it; nullptr after logging.
  [[nodiscard]] static std::shared_ptr<AnimatorController> Load(const std::string& path);

  // Read-only after Parse; shared by every animator that uses the controller.
  const std::vector<AnimState>& states() const { return states_; }
  const std::vector<AnimTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  // The state's index; -1 when there is none of that name.
  int FindState(std::string_view name) const;
  // Parameter names with their initial values (bools as true/false, floats as numbers).
  const std::vector<std::pair<std::string, std::variant<bool, float>>>& parameters() const { return parameters_; }

 private:
  std::vector<std::unique_ptr<AnimationClip>> clips_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::vector<std::pair<std::string, std::variant<bool, float>>> parameters_;
  int defaultState_ = 0;
};

}  // namespace eng
