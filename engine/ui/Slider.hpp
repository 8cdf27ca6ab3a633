#pragma once
// A value between `minValue` and `maxValue`, set by touching or dragging along the slider.
// The fill rect stretches from the start to the value and the handle sits at the value (the
// slider moves their anchors). `onValueChanged` is raised only when the value changes.
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"

namespace eng {

class UiRect;

class Slider : public Selectable {
 public:
  // In data files: 0 left to right, 1 right to left, 2 top to bottom, 3 bottom to top.
  enum class Direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  Signal<float> onValueChanged;

  // The value, always within the range (whole when wholeNumbers).
  float value() const { return value_; }
  // Kept within the range; raises onValueChanged when the value changes. WithoutNotify: silently.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at the start of the range, 1 at its end.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  PointerEventMask HandledPointerEvents() const override;
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnCreate() override;
  const char* dumpKind() const override { return "slider"; }
  bool Caption(std::string&) const override { return false; }
  void DumpValue(nlohmann::ordered_json& entry) const override;

 private:
  friend class UiComponentTypes;
  float Constrain(float v) const;
  void ShowValue();
  // Follows the finger: the value under `screenPoint`, less the grab offset.
  void FollowPointer(Vec2 screenPoint);

  float value_ = 0;
  Vec2 grabOffset_{};  // pixels between the finger and the handle's centre when it was grabbed
};

}  // namespace eng
