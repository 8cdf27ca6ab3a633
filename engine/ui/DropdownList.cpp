/*
 * Builds the objects of an open dropdown list directly under the canvas that dd.canvas() returns.
 * Open first locates the dropdown and the canvas, then creates the blocker, the list and one
 * button with a label per option. The buttons call back into the dropdown's Hide and Choose, and
 * the dropdown, which receives both roots through Parts, is the one that destroys them.
 */
#include "engine/ui/DropdownList.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DropdownBase.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"

namespace eng {

namespace {

constexpr float kLabelPadding = 20;  // canvas units on each side of an option's text

// A plain rect of `color`, or the nine-sliced `sprite` tinted by it.
void paint(SceneObject& obj, Color color, const std::string& sprite, const Insets& border) {
  Image* image = obj.AddComponent<Image>();
  image->color = color;
  if (sprite.empty()) return;
  image->sprite = sprite;
  image->sliced = true;
  image->sliceBorder = border;
}

// Anchors and pivot all sit at the top left, so r is read as an offset and size from the parent's
// top-left corner.
UiRect& placeTopLeft(SceneObject& obj, Rect r) {
  UiRect* rect = obj.AddComponent<UiRect>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->anchoredPosition = {r.x, r.y};
  rect->size = {r.w, r.h};
  return *rect;
}

}  // namespace

bool DropdownList::Open(DropdownBase& dd, Parts& out) {
  Canvas* canvas = dd.canvas();
  UiNode self, root;
  // All the checks come before the first CreateObject, so a failed open leaves no objects behind
  // and `out` untouched.
  if (!canvas || !dd.Locate(self) || !UiLayout::Locate(canvas->object(), root)) return false;
  Transform* top = &canvas->object().transform();
  // The listeners hold this reference rather than a raw pointer and check it at each click, since
  // the buttons are separate objects from the dropdown.
  Ref<DropdownBase> owner(&dd);

  // Created before the list, so as an earlier sibling it lies beneath it: taps on options reach
  // the options, taps elsewhere reach the blocker.
  SceneObject* blocker = World::Get().CreateObject("Blocker", top);
  blocker->AddComponent<UiRect>()->Stretch();
  blocker->AddComponent<Image>()->color = Color::Clear();
  blocker->AddComponent<Button>()->onClick.AddListener([owner] {
    if (DropdownBase* d = owner.get()) d->Hide();
  });

  // The dropdown's rect in canvas units; the list hangs below it, or above when it would
  // run off the bottom.
  Rect at = {self.screen.x / root.space.scale.x, self.screen.y / root.space.scale.y, self.screen.w / root.space.scale.x,
             self.screen.h / root.space.scale.y};
  float itemH = dd.itemHeight > 0 ? dd.itemHeight : at.h;
  float pad = dd.listPadding;
  float listH = itemH * static_cast<float>(dd.options.size()) + 2 * pad;
  float y = at.y + at.h;
  // Flips up only if the list fits there. On a canvas 1080 high, a dropdown at y 900, 60 high,
  // with five options and no padding needs 300: 960 + 300 exceeds 1080, so the list goes to y 600.
  // If neither side fits it stays below.
  if (y + listH > root.rect.h && at.y - listH >= 0) y = at.y - listH;

  SceneObject* list = World::Get().CreateObject("Dropdown List", top);
  placeTopLeft(*list, {at.x, y, at.w, listH});
  paint(*list, dd.listSprite.empty() ? dd.listColor : Color::White(), dd.listSprite, dd.listSliceBorder);

  float fontSize = dd.itemFontSize > 0 ? dd.itemFontSize : (dd.captionText ? dd.captionText->fontSize : 32);
  for (size_t i = 0; i < dd.options.size(); ++i) {
    SceneObject* item = World::Get().CreateObject("Item " + std::to_string(i), &list->transform());
    UiRect& itemRect = placeTopLeft(*item, {pad, pad + itemH * static_cast<float>(i), -2 * pad, itemH});
    // Anchored across the list's full width, the item's width becomes an offset from it: a list
    // 300 wide with padding 5 gives 290.
    itemRect.anchorMax = {1, 0};
    if (static_cast<int>(i) != dd.value()) {
      // Over a skinned frame the other options stay see-through, so the frame shows.
      paint(*item, dd.listSprite.empty() ? dd.itemColor : Color::Clear(), {}, {});
    } else {
      paint(*item, dd.selectedItemSprite.empty() ? dd.selectedItemColor : Color::White(), dd.selectedItemSprite,
            dd.itemSliceBorder);
    }
    // Captured by value, so each button keeps its own option's index.
    int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([owner, index] {
      if (DropdownBase* d = owner.get()) d->Choose(index);
    });

    SceneObject* labelObj = World::Get().CreateObject("Item Label", &item->transform());
    UiRect* lr = labelObj->AddComponent<UiRect>();
    lr->Stretch();
    lr->size = {-2 * kLabelPadding, 0};
    // The dropdown picks the concrete text class; the settings below go through the shared
    // TextGraphic type.
    TextGraphic& label = dd.AddItemLabel(*labelObj);
    label.text = dd.options[i];
    label.fontSize = fontSize;
    label.color = dd.itemTextColor;
    label.alignment = UiTextAlign::Left;
    label.verticalAlignment = UiTextVAlign::Middle;
    label.wrap = false;
  }
  out.blocker = blocker;
  out.list = list;
  return true;
}

}  // namespace eng
