/*
 * Turns a clip's JSON into time-sorted keys and events, and looks up a track's value at a given
 * time. Parse reads the keys through parseValue and sorts them; Sample depends on that order for
 * its binary search and blends neighbouring keys with interpolate. A value of the wrong type
 * raises JsonTypeError, which Parse turns into an ordinary failure.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

#include "engine/anim/AnimProperties.hpp"
#include "engine/core/JsonValue.hpp"

namespace eng {

namespace {

// The JSON type alone picks the alternative: 1 becomes a float, true a bool, [0, -2] a Vec2.
// Returns false with `out` untouched for anything else, such as a list of three.
bool parseValue(const nlohmann::json& v, AnimValue& out) {
  if (v.is_boolean()) out = v.get<bool>();
  else if (v.is_number()) out = JsonAs<float>(v, "a key's value");
  else if (v.is_string()) out = v.get<std::string>();
  else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
    out = Vec2{JsonAs<float>(v[0], "a key's x"), JsonAs<float>(v[1], "a key's y")};
  else return false;
  return true;
}

// Blends only when both keys hold the same numeric kind; a float followed by a Vec2 yields `a`
// until the next key.
AnimValue interpolate(const AnimValue& a, const AnimValue& b, float f) {
  if (auto* fa = std::get_if<float>(&a))
    if (auto* fb = std::get_if<float>(&b)) return Lerp(*fa, *fb, f);
  if (auto* va = std::get_if<Vec2>(&a))
    if (auto* vb = std::get_if<Vec2>(&b)) return Lerp(*va, *vb, f);
  return a;  // stepped
}

}  // namespace

const AnimValue* AnimTrack::Sample(float t, AnimValue& scratch) const {
  if (keys.empty()) return nullptr;
  // Outside the keyed range the nearest end key holds, and the search below is left with a `t`
  // strictly between the two.
  if (t <= keys.front().time) return &keys.front().value;
  if (t >= keys.back().time) return &keys.back().value;
  // Finds the first key later than `t`, neither the first key nor the end after the checks above,
  // so `next - 1` exists. With keys at 0, 0.3, 0.3 and 0.6, t = 0.3 gives 0.6 as next and the
  // second 0.3 as prev.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
  auto prev = next - 1;
  // Strings and booleans step: the key itself, without a copy (a sprite path would allocate).
  if (!std::holds_alternative<float>(prev->value) && !std::holds_alternative<Vec2>(prev->value)) return &prev->value;
  float span = next->time - prev->time;
  // Keys at 0.2 and 0.6 with t = 0.3 give a fraction of 0.1 / 0.4 = 0.25, so values 0 and 8 yield
  // 2.
  scratch = interpolate(prev->value, next->value, span > 0 ? (t - prev->time) / span : 0);
  return &scratch;
}

// Fills `out` as it reads and appends to its lists, so it expects a fresh clip, and after a
// failure `out` may hold part of the description.
bool AnimationClip::Parse(const nlohmann::json& j, AnimationClip& out, std::string& error,
                          std::vector<std::string>* warnings) try {
  if (!j.is_object()) return error = "a clip must be an object", false;
  out.length = JsonValueOr<float>(j, "length", 1.0f);
  out.loop = JsonValueOr<bool>(j, "loop", false);
  if (out.length <= 0) return error = "clip length must be above 0", false;
  if (auto it = j.find("tracks"); it != j.end()) {
    if (!it->is_array()) return error = "\"tracks\" must be a list", false;
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& tj = (*it)[i];
      std::string where = "track " + std::to_string(i);
      if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string())
        return error = where + ": needs a \"property\"", false;
      AnimTrack track;
      track.property = tj["property"].get<std::string>();
      track.target = JsonValueOr<std::string>(tj, "target", std::string());
      // A track without "keys" is accepted with none, and Sample then returns nullptr for it.
      const nlohmann::json keys = tj.value("keys", nlohmann::json::array());
      if (!keys.is_array()) return error = where + ": \"keys\" must be a list", false;
      for (const auto& k : keys) {
        AnimKey key;
        // The size is tested before k[0] and k[1] are read, so a short list is reported and not
        // indexed past its end.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !parseValue(k[1], key.value))
          return error = where + ": a key must be [time, value]", false;
        key.time = JsonAs<float>(k[0], where + ": a key's time");
        track.keys.push_back(std::move(key));
      }
      // Stable, so two keys at one time keep their file order and make a jump: the later one wins
      // from that time on.
      std::stable_sort(track.keys.begin(), track.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
      if (warnings) {
        std::string why;
        if (!anim::HasProperty(track.property)) why = "no property '" + track.property + "'";
        // Stops at the first reason found, so a track adds at most one warning however many keys
        // are wrong; the track is kept either way.
        for (size_t k = 0; why.empty() && k < track.keys.size(); ++k)
          why = anim::CheckTrackValue(track.property, track.keys[k].value);
        if (!why.empty()) warnings->push_back(where + ": " + why);
      }
      out.tracks.push_back(std::move(track));
    }
  }
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) return error = "\"events\" must be a list", false;
    for (const auto& ej : *it) {
      if (!ej.is_object() || !ej.contains("function") || !ej["function"].is_string() || !ej.contains("time"))
        return error = "an event needs a \"time\" and a \"function\"", false;
      out.events.push_back({JsonAs<float>(ej["time"], "an event's \"time\""), ej["function"].get<std::string>(),
                            JsonValueOr<std::string>(ej, "string", std::string())});
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  return true;
} catch (const JsonTypeError& e) {
  error = e.what();
  return false;
}

}  // namespace eng
