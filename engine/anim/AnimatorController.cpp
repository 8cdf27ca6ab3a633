/*
 * Reads an animator controller from JSON, resolving state and clip names while it loads, and
 * answers lookups of states and blend clips afterwards. Parse goes through parameters, named
 * clips, states, default state and transitions in that order, because each later part looks up
 * names gathered by an earlier one. The controller owns its clips, and states hold plain pointers
 * to them. Load adds the file reading and a cache by path, so callers asking for the same path
 * share one controller.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/Folders.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/log/Log.hpp"

namespace eng {

const AnimationClip* AnimState::ClipFor(float blendValue) const {
  if (clips.empty()) return nullptr;
  // With a single clip the threshold plays no part, whatever the blend value.
  if (blendParameter.empty() || clips.size() == 1) return clips.front().second;
  const AnimationClip* best = clips.front().second;
  float bestDist = std::fabs(clips.front().first - blendValue);
  for (auto& [threshold, clip] : clips) {
    float d = std::fabs(threshold - blendValue);
    // Strictly less, so a tie keeps the clip listed first: with thresholds 0 and 1, a value of 0.4
    // or 0.5 picks the first clip and 0.6 the second.
    if (d < bestDist) best = clip, bestDist = d;
  }
  return best;
}

// The index is a position in states_, which is why Parse fills that list completely before it
// resolves the default state or a transition.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Leaves `op` unchanged and returns false for text that is not one of the six operators, which
// makes Parse reject the condition.
bool parseOp(const std::string& s, AnimCondition::Op& op) {
  static const std::map<std::string, AnimCondition::Op> ops = {
      {"==", AnimCondition::Op::Equal}, {"!=", AnimCondition::Op::NotEqual},     {">", AnimCondition::Op::Greater},
      {"<", AnimCondition::Op::Less},   {">=", AnimCondition::Op::GreaterEqual}, {"<=", AnimCondition::Op::LessEqual}};
  auto it = ops.find(s);
  if (it == ops.end()) return false;
  op = it->second;
  return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& j, const std::string& name,
                                                              std::string& error) try {
  // Returns a null pointer that converts to the function's result, so an error can be set and
  // returned in one statement.
  auto fail = [&](const std::string& why) {
    error = name + ": " + why;
    return nullptr;
  };
  if (!j.is_object()) return fail("an animator controller must be an object");
  auto c = std::make_shared<AnimatorController>();

  if (auto it = j.find("parameters"); it != j.end()) {
    if (!it->is_object()) return fail("\"parameters\" must be an object");
    for (auto p = it->begin(); p != it->end(); ++p) {
      // The variant keeps whether a parameter was written as true/false or as a number; the
      // condition check further down needs the difference to warn about values such as 2 for a
      // boolean.
      if (p->is_boolean()) c->parameters_.emplace_back(p.key(), p->get<bool>());
      else if (p->is_number()) c->parameters_.emplace_back(p.key(), JsonAs<float>(*p, "parameter " + p.key()));
      else return fail("parameter " + p.key() + " must be true/false or a number");
    }
  }

  std::map<std::string, const AnimationClip*> named;
  if (auto it = j.find("clips"); it != j.end()) {
    if (!it->is_object()) return fail("\"clips\" must be an object");
    for (auto cl = it->begin(); cl != it->end(); ++cl) {
      auto clip = std::make_unique<AnimationClip>();
      clip->name = cl.key();
      std::string why;
      std::vector<std::string> odd;
      if (!AnimationClip::Parse(*cl, *clip, why, &odd)) return fail("clip " + cl.key() + ": " + why);
      // Odd tracks are only logged; the clip still loads, while a failed Parse above ends the
      // whole controller.
      for (const std::string& w : odd) LogWarning("animator controller " + name + ": clip " + cl.key() + ": " + w);
      // The plain pointer stays valid after the move below and when clips_ grows, since only the
      // unique_ptr moves and not the clip it owns.
      named[cl.key()] = clip.get();
      c->clips_.push_back(std::move(clip));
    }
  }
  // Resolves a state's clip, given either as the name of a shared clip or as a clip written in
  // place, which is parsed here and named after its state. It writes the complete error itself, so
  // callers return nullptr directly; going through `fail` would replace that message.
  auto clipRef = [&](const nlohmann::json& v, const std::string& where, const AnimationClip*& out) -> bool {
    if (v.is_string()) {
      auto f = named.find(v.get<std::string>());
      if (f == named.end()) return error = name + ": " + where + ": no clip named " + v.get<std::string>(), false;
      out = f->second;
      return true;
    }
    auto clip = std::make_unique<AnimationClip>();
    clip->name = where;
    std::string why;
    std::vector<std::string> odd;
    if (!AnimationClip::Parse(v, *clip, why, &odd)) return error = name + ": " + where + ": " + why, false;
    for (const std::string& w : odd) LogWarning("animator controller " + name + ": " + where + ": " + w);
    // Taken before the move, which leaves `clip` empty.
    out = clip.get();
    c->clips_.push_back(std::move(clip));
    return true;
  };

  auto states = j.find("states");
  if (states == j.end() || !states->is_object() || states->empty()) return fail("needs a \"states\" object");
  // nlohmann::json iterates an object by sorted key, not in file order, so state indices follow
  // the sorted names.
  for (auto s = states->begin(); s != states->end(); ++s) {
    AnimState st;
    st.name = s.key();
    if (!s->is_object()) return fail("state " + st.name + " must be an object");
    st.speed = JsonValueOr<float>(*s, "speed", 1.0f);
    // "clip" wins when a state has both. A state with neither is accepted, and ClipFor returns
    // null for it.
    if (auto cl = s->find("clip"); cl != s->end()) {
      const AnimationClip* clip = nullptr;
      if (!clipRef(*cl, "state " + st.name, clip)) return nullptr;
      st.clips.emplace_back(0.0f, clip);
    } else if (auto bl = s->find("blend"); bl != s->end()) {
      // Both keys are checked before they are read with [], which on a const object requires that
      // the key exists.
      if (!bl->is_object() || !bl->contains("parameter") || !bl->contains("clips") || !(*bl)["clips"].is_array())
        return fail("state " + st.name + ": \"blend\" needs \"parameter\" and \"clips\"");
      st.blendParameter = JsonAs<std::string>((*bl)["parameter"], "state " + st.name + ": the blend's \"parameter\"");
      for (auto& entry : (*bl)["clips"]) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number())
          return fail("state " + st.name + ": blend clips are [threshold, clip]");
        const AnimationClip* clip = nullptr;
        if (!clipRef(entry[1], "state " + st.name, clip)) return nullptr;
        st.clips.emplace_back(JsonAs<float>(entry[0], "state " + st.name + ": a blend threshold"), clip);
      }
    }
    c->states_.push_back(std::move(st));
  }

  // Without "default" the first state in sorted order is used: a file listing "Walk" and then
  // "Idle" starts in "Idle".
  std::string def = JsonValueOr<std::string>(j, "default", c->states_.front().name);
  c->defaultState_ = c->FindState(def);
  if (c->defaultState_ < 0) return fail("default state " + def + " does not exist");

  if (auto it = j.find("transitions"); it != j.end()) {
    if (!it->is_array()) return fail("\"transitions\" must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& tj = (*it)[i];
      std::string where = "transition " + std::to_string(i);
      if (!tj.is_object()) return fail(where + " must be an object");
      AnimTransition t;
      std::string from = JsonValueOr<std::string>(tj, "from", std::string("Any"));
      std::string to = JsonValueOr<std::string>(tj, "to", std::string());
      // FindState's -1 for an unknown name equals the marker for any state, so the check below
      // compares the text of `from` as well; otherwise a misspelt source would turn into a
      // transition from everywhere.
      t.from = from == "Any" ? -1 : c->FindState(from);
      t.to = c->FindState(to);
      // A missing "to" is read as an empty name and looked up like any other. When both names are
      // unknown, the message gives the target.
      if ((from != "Any" && t.from < 0) || t.to < 0) return fail(where + ": unknown state " + (t.to < 0 ? to : from));
      t.exitTime = JsonValueOr<float>(tj, "exitTime", -1.0f);
      const nlohmann::json when = tj.value("when", nlohmann::json::array());
      if (!when.is_array()) return fail(where + ": \"when\" must be a list");
      for (auto& cj : when) {
        AnimCondition cond;
        // The order matters: the size comes before the elements, and cj[1] is known to be a string
        // before it is converted to one for parseOp.
        if (!cj.is_array() || cj.size() != 3 || !cj[0].is_string() || !cj[1].is_string() || !parseOp(cj[1], cond.op) ||
            !(cj[2].is_boolean() || cj[2].is_number()))
          return fail(where + ": a condition is [parameter, op, value]");
        cond.parameter = cj[0].get<std::string>();
        // Booleans become 1 or 0, so ["IsJump", "==", true] is stored as IsJump equal to 1 and
        // needs no comparison of its own.
        cond.number =
            cj[2].is_boolean() ? (cj[2].get<bool>() ? 1.0f : 0.0f) : JsonAs<float>(cj[2], where + ": a condition's value");
        auto param =
            std::find_if(c->parameters_.begin(), c->parameters_.end(), [&](const auto& p) { return p.first == cond.parameter; });
        // Conditions may only name declared parameters, so a misspelt one fails at load instead of
        // going unnoticed.
        if (param == c->parameters_.end()) return fail(where + ": unknown parameter " + cond.parameter);
        // A true/false parameter only ever holds 0 or 1: any other number never matches.
        if (std::holds_alternative<bool>(param->second) && cond.number != 0 && cond.number != 1)
          LogWarning("animator controller " + name + ": " + where + ": parameter " + cond.parameter + " is true or false, not " +
                     cj[2].dump());
        t.conditions.push_back(std::move(cond));
      }
      c->transitions_.push_back(std::move(t));
    }
  }
  return c;
} catch (const JsonTypeError& e) {
  error = name + ": " + e.what();
  return nullptr;
}

// `path` is relative to the resources folder and has no extension: "Cat/main" reads Cat/main.json.
// It also serves as the display name in Parse's messages.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<AnimatorController>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  // The empty test comes first because front() needs at least one character. Any ".." is refused,
  // even inside a name such as "a..b".
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
    LogError("animator controller path not allowed: " + path);
    return nullptr;
  }
  auto file = folders::ResourcesFolder() / (path + ".json");
  std::string problem;
  std::optional<nlohmann::json> parsed = ReadJsonFile(file, problem);
  if (!parsed) {
    LogError("animator controller " + path + ": " + problem);
    return nullptr;
  }
  nlohmann::json j = std::move(*parsed);
  std::string error;
  auto c = Parse(j, path, error);
  if (!c) LogError("animator controller " + error);
  // A null from a failed Parse is stored too, so a broken description is logged once and later
  // calls return nullptr quietly. Refused paths and unreadable files return before this point and
  // are tried and logged again on each call.
  cache[path] = c;
  return c;
}

}  // namespace eng
