#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>

namespace eng {

namespace {

constexpr std::array<std::string_view, 14> kKeys = {"space", "left", "right", "up",     "down",
                                                    "a",     "d",    "w",     "s",      "escape",
                                                    "return", "shift", "e",   "p"};

struct KeyState {
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

struct State {
  std::array<KeyState, kKeys.size()> keys{};
  std::vector<Touch> touches;
};

State& st() {
  static State s;
  return s;
}

int keyIndex(std::string_view name) {
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i] == name) return static_cast<int>(i);
  return -1;
}

Touch* findTouch(int id) {
  for (auto& t : st().touches)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(st().touches.size()); }

const Touch& Input::GetTouch(int index) { return st().touches.at(index); }

bool Input::GetKey(std::string_view name) {
  int i = keyIndex(name);
  return i >= 0 && st().keys[i].down;
}
bool Input::GetKeyDown(std::string_view name) {
  int i = keyIndex(name);
  return i >= 0 && st().keys[i].pressedThisFrame;
}
bool Input::GetKeyUp(std::string_view name) {
  int i = keyIndex(name);
  return i >= 0 && st().keys[i].releasedThisFrame;
}

float Input::GetAxis(std::string_view axis) {
  if (axis == "Horizontal") {
    float v = 0;
    if (GetKey("left") || GetKey("a")) v -= 1;
    if (GetKey("right") || GetKey("d")) v += 1;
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

void Input::BeginFrame() {
  State& s = st();
  for (auto& k : s.keys) k.pressedThisFrame = k.releasedThisFrame = false;
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
}

void Input::SetKey(std::string_view name, bool down) {
  int i = keyIndex(name);
  if (i < 0) return;
  KeyState& k = st().keys[i];
  if (down && !k.down) k.pressedThisFrame = true;
  if (!down && k.down) k.releasedThisFrame = true;
  k.down = down;
}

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
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

void Input::TouchUp(int fingerId, Vec2 pos) {
  if (Touch* t = findTouch(fingerId)) {
    t->position = pos;
    t->phase = TouchPhase::Ended;
  }
}

bool Input::IsKnownKey(std::string_view name) { return keyIndex(name) >= 0; }

void Input::Reset() { st() = State{}; }

}  // namespace eng
