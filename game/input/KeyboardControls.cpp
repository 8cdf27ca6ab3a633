/*
 * Turns key presses into presses of a panel's own buttons. Resolve builds the working list from
 * the panel's bindings and the player's settings, looking up key codes and controls once, and
 * OnFrame walks that list. It runs at start and again whenever the settings report a new bindings
 * generation, provided the panel follows them. Holds begun by a key are tracked in keyHeld_, so
 * that releasing the key, disabling the panel or rebuilding the list ends just those presses.
 */
#include "input/KeyboardControls.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiLayout.hpp"
#include "manager/GameSettingsMgr.hpp"
#include "others/LongPressButton.hpp"

URGE_COMPONENT(KeyboardControls)
    .Field("bindings", &KeyboardControls::bindings)
    .Field("playerBindings", &KeyboardControls::playerBindings)
    .Field("playerKeysOf", &KeyboardControls::playerKeysOf);

namespace {

// Searches depth first, with the root itself included, so among objects sharing a name the first
// in hierarchy order wins.
eng::SceneObject* FindBelow(eng::SceneObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (size_t i = 0; i < root.transform().childCount(); ++i)
    if (eng::SceneObject* found = FindBelow(root.transform().GetChild(i)->object(), name)) return found;
  return nullptr;
}

// What a finger on the control's centre would reach: the control itself, not a panel over it.
bool Reachable(const eng::SceneObject& control) {
  eng::UiNode node;
  if (!control.activeInHierarchy() || !eng::UiLayout::Locate(control, node)) return false;
  eng::Vec2 centre{node.screen.x + node.screen.w / 2, node.screen.y + node.screen.h / 2};
  return eng::EventSystem::ControlAt(centre) == &control;
}

// A key press acts on one control only, even when it hides a panel and uncovers another
// panel's control bound to the same key in the same frame.
struct UsedKeys {
  long frame = -1;
  std::vector<std::string> keys;
};
// Per run: frame numbers start again with each.
UsedKeys& usedKeys() { return eng::Engine::Current().Get<UsedKeys>(); }
// Claims the key for this frame as well as testing it: the first call returns true, later ones in
// the same frame false. Call it only once the press is certain to be used.
bool TakeKey(const std::string& key) {
  UsedKeys& used = usedKeys();
  long now = eng::Time::frameCount();
  if (used.frame != now) {
    used.frame = now;
    used.keys.clear();
  }
  for (const std::string& k : used.keys)
    if (k == key) return false;
  used.keys.push_back(key);
  return true;
}

}  // namespace

void KeyboardControls::OnStart() { Resolve(); }

// The order of the result matters: when two reachable controls share a key, the earlier entry
// takes the press.
std::vector<std::string> KeyboardControls::EffectiveBindings() const {
  if (!playerBindings && playerKeysOf.empty()) return bindings;
  const GameSettingsMgr& settings = *GameSettingsMgr::Instance();
  std::vector<std::string> out;
  // "btnClose=btnTemp": the keys the player gave the HUD's pause also work this panel's close.
  for (const std::string& entry : playerKeysOf) {
    size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    // If the player bound "p" to btnTemp, "btnClose=btnTemp" yields "p=btnClose". Keyboard and pad
    // keys are looked up separately, so one entry can add two bindings.
    for (bool pad : {false, true})
      if (const std::string* key = settings.BoundKey(entry.substr(eq + 1), pad)) out.push_back(*key + "=" + entry.substr(0, eq));
  }
  if (!playerBindings) {
    out.insert(out.begin(), bindings.begin(), bindings.end());
    return out;
  }
  // Compares within one device only: a new pad key for btnJump leaves "space=btnJump" in place,
  // while a new keyboard key for it, or space given to another bindable control, drops that entry.
  const auto boundByPlayer = [&](const std::string& key, const std::string& control) {
    const bool pad = eng::Input::IsPadKey(key);
    if (settings.BoundKey(control, pad)) return true;  // the player chose this control's key
    for (const BindableControl& c : kBindableControls)
      if (const std::string* k = settings.BoundKey(c.control, pad); k && *k == key) return true;  // the key went elsewhere
    return false;
  };
  for (const std::string& entry : bindings) {
    size_t eq = entry.find('=');
    if (eq != std::string::npos && boundByPlayer(entry.substr(0, eq), entry.substr(eq + 1))) continue;
    out.push_back(entry);
  }
  for (const BindableControl& c : kBindableControls)
    for (bool pad : {false, true})
      if (const std::string* key = settings.BoundKey(c.control, pad)) out.push_back(*key + "=" + c.control);
  return out;
}

void KeyboardControls::Resolve() {
  // Must come before the list is cleared, because ReleaseAll finds the held buttons through
  // resolved_.
  ReleaseAll();
  resolved_.clear();
  if (FollowsSettings()) bindingsGeneration_ = GameSettingsMgr::Instance()->BindingsGeneration();
  for (const std::string& entry : EffectiveBindings()) {
    size_t eq = entry.find('=');
    std::string key = entry.substr(0, eq);
    // An entry without '=' gets an empty name here and is rejected below with the "no control"
    // error.
    std::string name = eq == std::string::npos ? "" : entry.substr(eq + 1);
    eng::SceneObject* control = name.empty() ? nullptr : FindBelow(object(), name);
    if (!eng::Input::IsKnownKey(key) || !control) {
      eng::LogError(object().path() + ": key binding '" + entry + "' names " +
                    (!eng::Input::IsKnownKey(key) ? "an unknown key" : "no control below this panel"));
      continue;
    }
    Binding b{key, eng::Input::KeyCode(key), eng::Ref<eng::SceneObject>(control), eng::Ref<LongPressButton>(control->GetComponent<LongPressButton>()),
              eng::Ref<eng::Button>(control->GetComponent<eng::Button>())};
    if (!b.hold && !b.click) {
      eng::LogError(object().path() + ": key binding '" + entry + "' names an object that is no button");
      continue;
    }
    resolved_.push_back(std::move(b));
  }
}

// With two keys on one walking button, letting go of the first keeps it pressed while the second
// is down.
bool KeyboardControls::LastKeyHeld(const Binding& released) const {
  for (const Binding& other : resolved_)
    if (&other != &released && other.hold == released.hold && eng::Input::GetKey(other.code)) return false;
  return true;
}

bool KeyboardControls::HeldByKey(const LongPressButton* hold) const {
  for (const LongPressButton* h : keyHeld_)
    if (h == hold) return true;
  return false;
}

void KeyboardControls::Release(LongPressButton* hold) {
  std::erase(keyHeld_, hold);
  hold->EndPress();
}

void KeyboardControls::OnFrame() {
  if (FollowsSettings() && bindingsGeneration_ != GameSettingsMgr::Instance()->BindingsGeneration()) Resolve();
  for (const Binding& b : resolved_) {
    eng::SceneObject* control = b.control.get();
    if (!control) continue;
    LongPressButton* hold = b.hold.get();
    // TakeKey stays last, so a covered control does not use up the key.
    if (eng::Input::GetKeyDown(b.code) && Reachable(*control) && TakeKey(b.key)) {
      // A button already pressed, by a finger for instance, is not added to keyHeld_, so this
      // key's release will not end that press.
      if (hold && !hold->IsPressed()) {
        hold->StartPress();
        keyHeld_.push_back(hold);
      } else if (!hold) {
        if (eng::Button* click = b.click.get()) click->Press();
      }
    }
    // Reachability is not checked here: a hold must end even if a panel has covered the button
    // since.
    if (hold && eng::Input::GetKeyUp(b.code) && HeldByKey(hold) && LastKeyHeld(b)) Release(hold);
  }
}

void KeyboardControls::OnDisabled() { ReleaseAll(); }

void KeyboardControls::ReleaseAll() {
  // A panel put away with a key still down must not leave the cat walking.
  for (const Binding& b : resolved_)
    if (LongPressButton* hold = b.hold.get(); hold && HeldByKey(hold)) Release(hold);
  // Drops pointers whose buttons no longer exist; entries are only compared, never dereferenced.
  keyHeld_.clear();
}
