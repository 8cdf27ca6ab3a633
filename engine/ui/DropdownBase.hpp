#pragma once
// A choice among text options. A tap opens a list of the options over everything else on
// its canvas (one button per option, labelled with the option's text, below the dropdown, or
// above it when there is no room); tapping an option chooses it and closes the list, tapping
// anywhere else only closes it. The caption shows the chosen option. `onValueChanged` is
// raised with the option's index (from 0) when the choice changes.
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"
#include "engine/ui/UiStyle.hpp"

namespace eng {

class TextGraphic;

class DropdownBase : public Selectable {
 public:
  std::vector<std::string> options;
  Ref<TextGraphic> captionText;
  float itemHeight = 0;    // canvas units; 0: the dropdown's own height
  float itemFontSize = 0;  // 0: the caption's size
  Color listColor{0.95f, 0.95f, 0.95f, 1};
  Color itemColor{1, 1, 1, 1};
  Color selectedItemColor{0.8f, 0.88f, 1, 1};
  Color itemTextColor{0.12f, 0.12f, 0.12f, 1};
  // Optional skins: the list's frame and the chosen option's highlight, nine-sliced (borders
  // in the sprites' own pixels). Without them the list is plain rects of the colours above.
  std::string listSprite;
  Insets listSliceBorder;
  std::string selectedItemSprite;
  Insets itemSliceBorder;
  float listPadding = 0;  // canvas units between the list's edge and its options
  Signal<int> onValueChanged;

  // Index of the chosen option.
  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged when the choice changes.
  void SetValue(int index);
  // The same without raising onValueChanged (showing a stored setting).
  void SetValueWithoutNotify(int index);
  // Appends options; ClearOptions removes them all and chooses 0. Both refresh the caption.
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  // Shows the chosen option's text in the caption.
  void RefreshShownValue();

  // Opens the option list over everything (not when open or not interactable); Hide closes it.
  void Show();
  void Hide();
  // True while the list is open.
  bool isExpanded() const;
  // The open list, or null.
  SceneObject* list() const { return list_.get(); }
  // What tapping option `index` of the open list does.
  // Closes the list, then SetValue(index) (clamped). The list's objects are destroyed at the end
  // of the frame; list() reads null at once.
  void Choose(int index);

  PointerEventMask HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData& e) override;
  void OnCreate() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  bool Caption(std::string& out) const override;
  void DumpValue(nlohmann::ordered_json& entry) const override;

  // Adds a label of this dropdown's text kind to an option of the list.
  virtual TextGraphic& AddItemLabel(SceneObject& item) const = 0;

 private:
  friend class UiComponentTypes;
  int Clamped(int index) const;
  int value_ = 0;
  Ref<SceneObject> list_, blocker_;
};

}  // namespace eng
