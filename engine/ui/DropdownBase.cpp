/*
 * Keeps the chosen index within the options, mirrors it in the caption and controls the life of
 * the opened list. A tapped option goes through Choose to SetValue, which stores and shows the
 * choice before raising the signal. The reference to the list doubles as the open state.
 */
#include "engine/ui/DropdownBase.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/World.hpp"
#include "engine/ui/DropdownList.hpp"
#include "engine/ui/TextGraphic.hpp"

namespace eng {

int DropdownBase::Clamped(int index) const {
  if (options.empty() || index < 0) return 0;
  int last = static_cast<int>(options.size()) - 1;
  return index > last ? last : index;
}

void DropdownBase::SetValue(int index) {
  // Clamped before the comparison: with three options and index 2 chosen, SetValue(9) becomes 2
  // and raises nothing.
  index = Clamped(index);
  if (index == value_) return;
  SetValueWithoutNotify(index);
  onValueChanged.Invoke(index);
}

void DropdownBase::SetValueWithoutNotify(int index) {
  value_ = Clamped(index);
  RefreshShownValue();
}

void DropdownBase::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void DropdownBase::ClearOptions() {
  options.clear();
  // Set directly, so going back to 0 raises no onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void DropdownBase::RefreshShownValue() {
  // Clamped again because `options` is public and may have shrunk since value_ was stored.
  if (TextGraphic* t = captionText.get())
    t->text = options.empty() ? std::string() : options[static_cast<size_t>(Clamped(value_))];
}

bool DropdownBase::isExpanded() const { return static_cast<bool>(list_); }

void DropdownBase::Show() {
  if (isExpanded() || !IsInteractable()) return;
  DropdownList::Parts parts;
  if (!DropdownList::Open(*this, parts)) return;
  list_ = Ref<SceneObject>(parts.list);
  blocker_ = Ref<SceneObject>(parts.blocker);
}

void DropdownBase::Hide() {
  if (SceneObject* l = list_.get()) World::Get().Destroy(l);
  if (SceneObject* b = blocker_.get()) World::Get().Destroy(b);
  // The objects themselves live until the end of the frame; dropping the references makes
  // isExpanded false at once and a second Hide harmless.
  list_.reset();
  blocker_.reset();
}

void DropdownBase::Choose(int index) {
  // Closed first, so a handler of onValueChanged that opens the list again does not have it closed
  // by this call.
  Hide();
  SetValue(index);
}

PointerEventMask DropdownBase::HandledPointerEvents() const {
  return Selectable::HandledPointerEvents() | PointerEventKind::Click;
}

void DropdownBase::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isExpanded()) Hide();
  else Show();
}

void DropdownBase::OnCreate() {
  Selectable::OnCreate();
  // Brings the starting value into range and fills the caption without raising the signal.
  SetValueWithoutNotify(value_);
}

void DropdownBase::OnDisabled() {
  Selectable::OnDisabled();
  Hide();
}

void DropdownBase::OnDestroyed() { Hide(); }

bool DropdownBase::Caption(std::string& out) const {
  if (const TextGraphic* t = captionText.get()) {
    out = t->shownText();
    return true;
  }
  return Selectable::Caption(out);
}

void DropdownBase::DumpValue(nlohmann::ordered_json& entry) const { entry["value"] = value_; }

}  // namespace eng
