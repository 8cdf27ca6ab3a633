/*
 * Keeps the current engine's input state: keys, pad axes, touches and text edits. Setters such as
 * SetKey, SetPadAxis and TouchDown change it as events arrive, and the getters read it back.
 * Keyboard keys, pad buttons and the left stick's sides share one table, so a name resolves to one
 * index and key changes go through setKeyAt, which notes presses and releases. BeginFrame ends the
 * one-frame facts, so it has to run before a new frame's events are fed in, or their presses would
 * be lost.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Engine.hpp"

namespace eng {

namespace {

// The keyboard's keys, then a game controller's buttons (SDL's names) and stick sides.
constexpr std::array<std::string_view, 73> kKeys = {"space",
                                                    "left",
                                                    "right",
                                                    "up",
                                                    "down",
                                                    "escape",
                                                    "return",
                                                    "shift",
                                                    "ctrl",
                                                    "alt",
                                                    "tab",
                                                    "backspace",
                                                    "a",
                                                    "b",
                                                    "c",
                                                    "d",
                                                    "e",
                                                    "f",
                                                    "g",
                                                    "h",
                                                    "i",
                                                    "j",
                                                    "k",
                                                    "l",
                                                    "m",
                                                    "n",
                                                    "o",
                                                    "p",
                                                    "q",
                                                    "r",
                                                    "s",
                                                    "t",
                                                    "u",
                                                    "v",
                                                    "w",
                                                    "x",
                                                    "y",
                                                    "z",
                                                    "0",
                                                    "1",
                                                    "2",
                                                    "3",
                                                    "4",
                                                    "5",
                                                    "6",
                                                    "7",
                                                    "8",
                                                    "9",
                                                    "pad:a",
                                                    "pad:b",
                                                    "pad:x",
                                                    "pad:y",
                                                    "pad:back",
                                                    "pad:guide",
                                                    "pad:start",
                                                    "pad:leftstick",
                                                    "pad:rightstick",
                                                    "pad:leftshoulder",
                                                    "pad:rightshoulder",
                                                    "pad:dpup",
                                                    "pad:dpdown",
                                                    "pad:dpleft",
                                                    "pad:dpright",
                                                    "pad:misc1",
                                                    "pad:paddle1",
                                                    "pad:paddle2",
                                                    "pad:paddle3",
                                                    "pad:paddle4",
                                                    "pad:touchpad",
                                                    "pad:leftx-",
                                                    "pad:leftx+",
                                                    "pad:lefty-",
                                                    "pad:lefty+"};
// 12 named keys, 26 letters and 10 digits come first, which puts "pad:a" at 48. Buttons then fill
// 48 to 68 and the stick sides 69 to 72.
constexpr size_t kFirstPadKey = 48;  // the last four pad keys are the stick's sides
constexpr std::string_view kPadPrefix = "pad:";
// Index arithmetic below relies on these positions, so a key added in the wrong place stops the
// build instead of shifting the pad keys.
static_assert(kKeys[kKeys.size() - 4] == "pad:leftx-" && kKeys[kKeys.size() - 1] == "pad:lefty+");
static_assert(kKeys[kFirstPadKey] == "pad:a" && kKeys[kFirstPadKey - 1] == "9");

// The position here is also the index into State::padAxes.
constexpr std::array<std::string_view, 6> kPadAxes = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// A stick counts as held to one side past this much, and as let go again inside the smaller
// figure, so a thumb resting near the edge does not flicker the walk on and off.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.35f;

// down lasts until the key is let go; the other two flags mark changes and last until the next
// BeginFrame. A key tapped within one frame has both flags set and down false.
struct KeyState {
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

// keys runs parallel to kKeys and padAxes to kPadAxes. Finished touches stay in the list until the
// next BeginFrame, so a frame can still see them end.
struct State {
  std::array<KeyState, kKeys.size()> keys{};
  std::array<float, kPadAxes.size()> padAxes{};
  std::vector<Touch> touches;
  std::vector<TextEdit> edits;
};

State& st() { return Engine::Current().Get<State>(); }  // the run's input

// Key names hashed into a table made at compile time: the HUD's key bindings look up a dozen
// names every frame, and a walk through the list compared up to 73 names each time.
constexpr uint32_t keyHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  // The cast keeps bytes above 127 from being sign-extended where char is signed; the unsigned
  // multiplication wraps by definition.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}
// Being a power of two lets a mask replace the modulo. With 73 keys, 183 slots stay empty, and
// keyIndex needs at least one empty slot to stop on an unknown name.
constexpr size_t kKeySlots = 256;  // a power of two, well over the keys' count
// Open addressing: each slot holds an index into kKeys, or -1 when empty, and a key whose slot is
// taken moves on to the next free one, wrapping at the end. int8_t is enough as long as indices
// stay at 127 or below.
constexpr auto kKeyTable = [] {
  std::array<int8_t, kKeySlots> table{};
  for (auto& slot : table) slot = -1;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    size_t at = keyHash(kKeys[i]) & (kKeySlots - 1);
    while (table[at] >= 0) at = (at + 1) & (kKeySlots - 1);
    table[at] = static_cast<int8_t>(i);
  }
  return table;
}();

// Walks the same slots in the same order as the table's construction, so it meets the name or an
// empty slot. An empty slot proves the name absent, since it would have been stored there; that
// slot's -1 is then the result.
int keyIndex(std::string_view name) {
  for (size_t at = keyHash(name) & (kKeySlots - 1);; at = (at + 1) & (kKeySlots - 1)) {
    const int i = kKeyTable[at];
    if (i < 0 || kKeys[static_cast<size_t>(i)] == name) return i;
  }
}

int padAxisIndex(std::string_view name) {
  for (size_t i = 0; i < kPadAxes.size(); ++i)
    if (kPadAxes[i] == name) return static_cast<int>(i);
  return -1;
}

// Flags are set only on a real change, so repeated downs for a held key do not count as new
// presses. The index is not checked here; callers must pass a valid one.
void setKeyAt(int i, bool down) {
  KeyState& k = st().keys[i];
  if (down && !k.down) k.pressedThisFrame = true;
  if (!down && k.down) k.releasedThisFrame = true;
  k.down = down;
}

// A pad button's key by SDL's name (no "pad:"); -1 for none. Stick sides are not buttons.
int padButtonIndex(std::string_view button) {
  // Stops before the last four keys, so "leftx-" is not accepted as a button. "a" matches "pad:a"
  // once the prefix is cut off.
  for (size_t i = kFirstPadKey; i < kKeys.size() - 4; ++i)
    if (kKeys[i].substr(kPadPrefix.size()) == button) return static_cast<int>(i);
  return -1;
}

// The left stick's two sides as keys: "pad:leftx-", "pad:leftx+", then the same for lefty.
void stickSides(std::string_view axis, float value) {
  // leftx gives 69, lefty 71, and other axes -1, which leaves the keys alone. The opposite side is
  // the next index.
  int minus = axis == "leftx" ? static_cast<int>(kKeys.size()) - 4 : axis == "lefty" ? static_cast<int>(kKeys.size()) - 2 : -1;
  if (minus < 0) return;
  for (int side : {0, 1}) {
    // With value -0.6 the minus side sees 0.6 and goes down, while the plus side sees -0.6 and is
    // let go. At 0.4 neither branch runs for the plus side, so it keeps its earlier state.
    float towards = side == 0 ? -value : value;
    if (towards >= kStickPress) setKeyAt(minus + side, true);
    else if (towards < kStickRelease) setKeyAt(minus + side, false);
  }
}

// Finished touches are passed over, so a finger id used again in the same frame starts a new
// touch. The pointer holds only until the touches list changes.
Touch* findTouch(int id) {
  for (auto& t : st().touches)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

}  // namespace

// Includes touches that ended or were cancelled since the last BeginFrame.
int Input::touchCount() { return static_cast<int>(st().touches.size()); }

// at() throws std::out_of_range for a bad index, a negative one included. The reference is good
// only until the list changes.
const Touch& Input::GetTouch(int index) { return st().touches.at(index); }

// Unknown names become -1, which the code overloads answer with false.
bool Input::GetKey(std::string_view name) { return GetKey(keyIndex(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(keyIndex(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(keyIndex(name)); }

// Codes are positions in kKeys, so a caller can look a name up once and reuse the code; -1 means
// unknown.
int Input::KeyCode(std::string_view name) { return keyIndex(name); }
bool Input::GetKey(int code) { return code >= 0 && code < static_cast<int>(kKeys.size()) && st().keys[code].down; }
bool Input::GetKeyDown(int code) {
  return code >= 0 && code < static_cast<int>(kKeys.size()) && st().keys[code].pressedThisFrame;
}
bool Input::GetKeyUp(int code) {
  return code >= 0 && code < static_cast<int>(kKeys.size()) && st().keys[code].releasedThisFrame;
}

// Opposite directions cancel out: "left" with "d" gives 0, while "left" with "a" is still -1.
// Vertical reads keyboard keys only, and other axis names give 0.
float Input::GetAxis(std::string_view axis) {
  if (axis == "Horizontal") {
    float v = 0;
    if (GetKey("left") || GetKey("a") || GetKey("pad:dpleft") || GetKey("pad:leftx-")) v -= 1;
    if (GetKey("right") || GetKey("d") || GetKey("pad:dpright") || GetKey("pad:leftx+")) v += 1;
    return v;
  }
  if (axis == "Vertical") {
    float v = 0;
    if (GetKey("down") || GetKey("s")) v -= 1;
    if (GetKey("up") || GetKey("w")) v += 1;
    return v;
  }
  return 0;
}

// Held keys keep down and live touches stay as Stationary; only the change flags, finished touches
// and text edits go.
void Input::BeginFrame() {
  State& s = st();
  for (auto& k : s.keys) k.pressedThisFrame = k.releasedThisFrame = false;
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
  s.edits.clear();
}

const std::vector<TextEdit>& Input::textEdits() { return st().edits; }
// Edits are kept in arrival order together with erasures, so typing "ab", erasing and typing "c"
// gives three entries to apply in turn.
void Input::TypeText(std::string_view utf8) {
  if (!utf8.empty()) st().edits.push_back({std::string(utf8), false});
}
void Input::EraseBackward() { st().edits.push_back({{}, true}); }

// Also takes full pad names such as "pad:a"; unknown names are ignored.
void Input::SetKey(std::string_view name, bool down) {
  int i = keyIndex(name);
  if (i >= 0) setKeyAt(i, down);
}

float Input::GetPadAxis(std::string_view axis) {
  int i = padAxisIndex(axis);
  return i >= 0 ? st().padAxes[i] : 0.0f;
}

void Input::SetPadButton(std::string_view button, bool down) {
  int i = padButtonIndex(button);
  if (i >= 0) setKeyAt(i, down);
}

// Clamps to -1 .. 1 before storing, so 1.5 is kept as 1. For the left stick it also updates the
// side keys, which is how GetAxis comes to see the stick.
void Input::SetPadAxis(std::string_view axis, float value) {
  int i = padAxisIndex(axis);
  if (i < 0) return;
  value = value < -1 ? -1 : value > 1 ? 1 : value;
  st().padAxes[i] = value;
  stickSides(axis, value);
}

bool Input::IsKnownPadButton(std::string_view button) { return padButtonIndex(button) >= 0; }

bool Input::IsKnownPadAxis(std::string_view axis) { return padAxisIndex(axis) >= 0; }

// Goes through setKeyAt so that held keys report a release this frame. The loop includes the stick
// sides because filling padAxes directly does not update them.
void Input::ReleasePad() {
  for (size_t i = kFirstPadKey; i < kKeys.size(); ++i) setKeyAt(static_cast<int>(i), false);
  st().padAxes.fill(0);
}

// A second down for a finger still touching only moves it and keeps its phase, so one finger never
// has two live touches.
void Input::TouchDown(int fingerId, Vec2 pos) {
  if (Touch* t = findTouch(fingerId)) {
    t->position = pos;
    return;
  }
  st().touches.push_back({fingerId, pos, TouchPhase::Began});
}

void Input::TouchMove(int fingerId, Vec2 pos) {
  if (Touch* t = findTouch(fingerId)) {
    t->position = pos;
    // Began is kept until the next BeginFrame, so a move in the same frame does not hide the start
    // of the touch.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

// Ended keeps the touch readable until BeginFrame removes it; an unknown finger is ignored.
void Input::TouchUp(int fingerId, Vec2 pos) {
  if (Touch* t = findTouch(fingerId)) {
    t->position = pos;
    t->phase = TouchPhase::Ended;
  }
}

bool Input::IsKnownKey(std::string_view name) { return keyIndex(name) >= 0; }

bool Input::IsPadKey(std::string_view name) { return name.starts_with(kPadPrefix) && keyIndex(name) >= 0; }

// Returns the first match in table order, not in order of pressing: with "b" and "left" both
// pressed this frame the answer is "left". For pads the stick sides count too. The result is empty
// when nothing was pressed, and otherwise views a constant that stays valid.
std::string_view Input::KeyWentDown(bool pad) {
  const size_t from = pad ? kFirstPadKey : 0, to = pad ? kKeys.size() : kFirstPadKey;
  for (size_t i = from; i < to; ++i)
    if (st().keys[i].pressedThisFrame) return kKeys[i];
  return {};
}

// Unlike ReleasePad, this marks no key as released: held keys simply read as up, and touches and
// edits vanish.
void Input::Reset() { st() = State{}; }

}  // namespace eng
