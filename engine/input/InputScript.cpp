/*
 * Turns JSON lines into input events, plays them back frame by frame, and writes events out as
 * lines again. ParseInputScript checks the text and sorts the events. InputScriptPlayer then walks
 * that list once, passing touches, keys and pad input to Input, and control names to the handlers
 * the UI registered. InputRecorder goes the other way, using FormatScriptEvent for each event it
 * holds. Frames given to Apply should rise from call to call, since its place in the list only
 * moves forward.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

ScriptUiHandlers& handlers() {
  static ScriptUiHandlers h;
  return h;
}

// Per run: a second App in the process records nothing into the first one's recorder.
struct RecorderSlot {
  InputRecorder* recorder = nullptr;
};
// Returns the pointer by reference so that SetActiveRecorder can assign through it; which slot
// that is depends on the current engine.
InputRecorder*& recorder() { return Engine::Current().Get<RecorderSlot>().recorder; }

// Makes a coordinate writable as JSON: infinity becomes the largest finite float and NaN becomes
// 0. NaN has to be tested first, because clamp's comparisons are false for it and would hand it
// back unchanged.
float FiniteOrLimit(float v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

// An absent key gives false and leaves `out` alone, while a value of another type throws. So
// "press":5 is reported as a mistake and not taken for a line without "press".
bool stringField(const Json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" must be a string");
  out = it->get<std::string>();
  return true;
}

// Looks for every kind of event instead of stopping at the first, so that the count at the end can
// tell an empty line from an ambiguous one. Faults are thrown without a line number;
// ParseInputScript catches them and adds it.
ScriptEvent parseLine(const Json& j) {
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  auto at = j.find("at");
  // The type is tested before get<long>, so only integers are converted. 12.0 counts as a float
  // here and is refused, as is -1.
  if (at == j.end() || !at->is_number_integer() || at->get<long>() < 0)
    throw std::runtime_error("\"at\" must be a frame number (0 or more)");
  ScriptEvent e;
  e.at = at->get<long>();
  int kinds = 0;
  if (stringField(j, "press", e.target)) e.kind = ScriptEvent::Kind::Press, ++kinds;
  if (stringField(j, "release", e.target)) e.kind = ScriptEvent::Kind::Release, ++kinds;
  if (stringField(j, "tap", e.target)) e.kind = ScriptEvent::Kind::Tap, ++kinds;
  if (stringField(j, "tapText", e.target)) e.kind = ScriptEvent::Kind::TapText, ++kinds;
  if (auto it = j.find("touch"); it != j.end()) {
    ++kinds;
    e.kind = ScriptEvent::Kind::Touch;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      throw std::runtime_error("\"touch\" must be [x, y]");
    if (!ToFiniteFloat((*it)[0], e.point.x) || !ToFiniteFloat((*it)[1], e.point.y))
      throw std::runtime_error("\"touch\" is out of range");
    if (!stringField(j, "phase", e.phase) || (e.phase != "down" && e.phase != "up" && e.phase != "move"))
      throw std::runtime_error("\"phase\" must be \"down\", \"up\" or \"move\"");
  }
  if (stringField(j, "key", e.target)) {
    ++kinds;
    e.kind = ScriptEvent::Kind::Key;
    // A pad's buttons come as padDown/padUp lines, by SDL's names.
    if (!Input::IsKnownKey(e.target) || e.target.starts_with("pad:"))
      throw std::runtime_error("unknown key \"" + e.target + "\"");
    auto d = j.find("down");
    if (d == j.end() || !d->is_boolean()) throw std::runtime_error("\"down\" must be true or false");
    e.down = d->get<bool>();
  }
  if (stringField(j, "drag", e.target)) {
    ++kinds;
    e.kind = ScriptEvent::Kind::Drag;
    auto to = j.find("to");
    // Both ends are allowed: 0 and 1 pass, 1.01 throws.
    if (to == j.end() || !to->is_number() || !(to->get<double>() >= 0 && to->get<double>() <= 1))
      throw std::runtime_error("\"to\" must be a fraction from 0 to 1");
    e.to = static_cast<float>(to->get<double>());
  }
  for (auto [key, kind] : {std::pair{"padDown", ScriptEvent::Kind::PadDown}, std::pair{"padUp", ScriptEvent::Kind::PadUp}}) {
    if (!stringField(j, key, e.target)) continue;
    ++kinds;
    e.kind = kind;
    if (!Input::IsKnownPadButton(e.target)) throw std::runtime_error("unknown game controller button \"" + e.target + "\"");
  }
  if (stringField(j, "padAxis", e.target)) {
    ++kinds;
    e.kind = ScriptEvent::Kind::PadAxis;
    if (!Input::IsKnownPadAxis(e.target)) throw std::runtime_error("unknown game controller axis \"" + e.target + "\"");
    auto v = j.find("value");
    if (v == j.end() || !v->is_number() || !(v->get<double>() >= -1 && v->get<double>() <= 1))
      throw std::runtime_error("\"value\" must be a number from -1 to 1");
    e.value = static_cast<float>(v->get<double>());
  }
  // "quit":false is refused, not ignored, so a quit line can only mean one thing.
  if (auto q = j.find("quit"); q != j.end()) {
    ++kinds;
    if (!q->is_boolean() || !q->get<bool>()) throw std::runtime_error("\"quit\" must be true");
    e.kind = ScriptEvent::Kind::Quit;
  }
  // Two kinds on one line would have overwritten each other's target and kind, so such a mixed
  // event must not get past this point.
  if (kinds != 1)
    throw std::runtime_error(kinds == 0
                                 ? "no event (press, release, tap, touch, key, tapText, drag, padDown, padUp, padAxis or quit)"
                                 : "more than one event on one line");
  return e;
}

}  // namespace

// On failure `out` holds the events from the lines before the bad one, not yet sorted, so use it
// only when the result is true.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  out.clear();
  while (std::getline(in, line)) {
    ++number;
    // Blank lines are skipped after being counted, which keeps the numbers in error messages equal
    // to those in the text. Including \r makes an empty line with a Windows ending blank too.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions switched off, bad syntax comes back as a discarded value.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      error = "line " + std::to_string(number) + ": not valid JSON";
      return false;
    }
    try {
      ScriptEvent e = parseLine(j);
      // Kept so that a warning during playback can name the line, which sorting may have moved.
      e.line = number;
      out.push_back(std::move(e));
    } catch (const std::exception& ex) {
      error = "line " + std::to_string(number) + ": " + ex.what();
      return false;
    }
  }
  // The player stops at the first event of a later frame, so order by frame is required. The sort
  // is stable because order within a frame matters: "space" down and then up, both at 5, must not
  // swap.
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return true;
}

// Writes only the fields that belong to the event's kind. The ordered JSON type keeps them as
// inserted, so "at" comes first.
std::string FormatScriptEvent(const ScriptEvent& e) {
  Json j;
  j["at"] = e.at;
  switch (e.kind) {
    case ScriptEvent::Kind::Press: j["press"] = e.target; break;
    case ScriptEvent::Kind::Release: j["release"] = e.target; break;
    case ScriptEvent::Kind::Tap: j["tap"] = e.target; break;
    case ScriptEvent::Kind::TapText: j["tapText"] = e.target; break;
    case ScriptEvent::Kind::Touch:
      // A point beyond the float range would be written as null, which no replay reads back.
      j["touch"] = {FiniteOrLimit(e.point.x), FiniteOrLimit(e.point.y)};
      j["phase"] = e.phase;
      break;
    case ScriptEvent::Kind::Key:
      j["key"] = e.target;
      j["down"] = e.down;
      break;
    case ScriptEvent::Kind::Drag:
      j["drag"] = e.target;
      // The float is widened to a double and written in full, so casting it back on parsing gives
      // the same float.
      j["to"] = e.to;
      break;
    case ScriptEvent::Kind::Quit: j["quit"] = true; break;
    case ScriptEvent::Kind::PadDown: j["padDown"] = e.target; break;
    case ScriptEvent::Kind::PadUp: j["padUp"] = e.target; break;
    // Worked values: -0.996 rounds to -100 hundredths, which is -1, and goes out as an integer;
    // 0.254 goes out as 0.25.
    case ScriptEvent::Kind::PadAxis:
      j["padAxis"] = e.target;
      // As recorded: hundredths, and a whole number as such ("value":-1).
      if (double v = std::round(e.value * 100.0) / 100.0; v == std::trunc(v)) j["value"] = static_cast<int>(v);
      else j["value"] = v;
      break;
  }
  return j.dump();
}

void SetScriptUiHandlers(ScriptUiHandlers h) { handlers() = std::move(h); }
const ScriptUiHandlers& GetScriptUiHandlers() { return handlers(); }

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

// Releases left over from taps go before the new events. With taps on one control at 10 and 11,
// frame 11 first lifts the earlier tap and then presses again; the other order would lift the new
// press.
bool InputScriptPlayer::Apply(long frame) {
  for (size_t i = 0; i < pendingUp_.size();) {
    if (pendingUp_[i].frame <= frame) {
      // Copied because erase destroys the element. The index stays put, since the next entry
      // slides into this position.
      ScriptEvent up = pendingUp_[i].event;
      pendingUp_.erase(pendingUp_.begin() + static_cast<long>(i));
      ApplyOne(up);
    } else {
      ++i;
    }
  }
  // Using <= means that events of a skipped frame are applied late instead of being lost. A quit
  // does not end the loop, so later events of the same frame still run.
  while (next_ < events_.size() && events_[next_].at <= frame) {
    const ScriptEvent& e = events_[next_++];
    if (e.kind == ScriptEvent::Kind::Tap) {
      ScriptEvent down = e;
      down.kind = ScriptEvent::Kind::Press;
      ApplyOne(down);
      ScriptEvent up = e;
      up.kind = ScriptEvent::Kind::Release;
      // Counted from the frame being applied, not from the event's own: a tap at 10 that is
      // reached in frame 12 is released in 13.
      pendingUp_.push_back({frame + 1, up});
    } else {
      ApplyOne(e);
    }
  }
  // The flag is never cleared, so later calls return false as well.
  return !quit_;
}

// A target that cannot be found is logged and playback goes on. An unset handler counts as not
// found, and is tested first because calling an empty std::function throws.
void InputScriptPlayer::ApplyOne(const ScriptEvent& e) {
  const ScriptUiHandlers& h = handlers();
  auto missing = [&](const std::string& what) { LogWarning("script line " + std::to_string(e.line) + ": " + what); };
  switch (e.kind) {
    case ScriptEvent::Kind::Press:
    case ScriptEvent::Kind::Release:
      if (!h.pointer || !h.pointer(e.target, e.kind == ScriptEvent::Kind::Press))
        missing("no active control named \"" + e.target + "\"");
      break;
    case ScriptEvent::Kind::TapText:
      if (!h.tapText || !h.tapText(e.target)) missing("no active control labelled \"" + e.target + "\"");
      break;
    case ScriptEvent::Kind::Drag:
      if (!h.drag || !h.drag(e.target, e.to)) missing("no active slider named \"" + e.target + "\"");
      break;
    case ScriptEvent::Kind::Touch:
      // Script lines carry no finger number, so replayed touches all act as finger 0, the same one
      // the mouse uses.
      if (e.phase == "down") Input::TouchDown(0, e.point);
      else if (e.phase == "up") Input::TouchUp(0, e.point);
      else Input::TouchMove(0, e.point);
      break;
    case ScriptEvent::Kind::Key: Input::SetKey(e.target, e.down); break;
    case ScriptEvent::Kind::PadDown:
    case ScriptEvent::Kind::PadUp: Input::SetPadButton(e.target, e.kind == ScriptEvent::Kind::PadDown); break;
    case ScriptEvent::Kind::PadAxis: Input::SetPadAxis(e.target, e.value); break;
    case ScriptEvent::Kind::Quit: quit_ = true; break;
    case ScriptEvent::Kind::Tap: break;  // split into press and release by Apply
  }
}

bool InputRecorder::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  for (auto& e : events_) out << FormatScriptEvent(e) << '\n';
  // Output is buffered, so a full disk may show only at this flush. The stream remembers any
  // failure, so the one test after it covers the whole loop.
  out.flush();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

InputRecorder* ActiveRecorder() { return recorder(); }
void SetActiveRecorder(InputRecorder* r) { recorder() = r; }

}  // namespace eng
