/*
 * Builds one field table per UI component type, pairing the names used in data files with pointers
 * to C++ members, and hands each table to the component registry. The templates graphic, text and
 * selectable start a table with the fields a base class shares, and Register chains the type's own
 * fields onto the result. A member can be renamed freely, but changing a string here breaks the
 * scene and template files that use it.
 */
#include "engine/ui/UiComponentTypes.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScreenText.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextDropdown.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/ui/UiText.hpp"

namespace eng {

namespace {

// T must derive from Graphic, since the pointers name Graphic's members. The table is returned by
// value, so the caller can go on chaining fields that only T has.
template <class T>
ComponentDef<T> graphic(const char* name) {
  ComponentDef<T> d(name);
  d.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  return d;
}

// Builds on graphic, so a text type also gets color and raycastTarget. A field added here reaches
// both UiText and ScreenText.
template <class T>
ComponentDef<T> text(const char* name) {
  ComponentDef<T> d = graphic<T>(name);
  d.Field("text", &TextGraphic::text)
      .Field("fontSize", &TextGraphic::fontSize)
      .Field("alignment", &TextGraphic::alignment)
      .Field("verticalAlignment", &TextGraphic::verticalAlignment)
      .Field("wrap", &TextGraphic::wrap)
      .Field("largeText", &TextGraphic::largeText);
  return d;
}

// Starts the table of a control that can be pressed or disabled. The type argument stays the
// concrete control, so the table describes Button or Slider while the members come from
// Selectable.
template <class T>
ComponentDef<T> selectable(const char* name) {
  ComponentDef<T> d(name);
  d.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
  return d;
}

// Hands a finished field table to the registry.
template <class Def>
void add(Def&& def) {
  // The conversion to bool is the step that hands the table over; the outer cast merely discards
  // the result. It runs inside the call, while a table built as a temporary in the argument is
  // still alive.
  static_cast<void>(static_cast<bool>(def));
}

}  // namespace

void UiComponentTypes::Register() {
  // The initialiser of a function-local static runs on the first call alone, which makes later
  // calls do nothing. The lambda has the access rights of UiComponentTypes, so it can name private
  // members of classes that befriend it; the helper templates above could not.
  static const bool once = [] {
    add(ComponentDef<UiRect>("UiRect")
            .Field("anchorMin", &UiRect::anchorMin)
            .Field("anchorMax", &UiRect::anchorMax)
            .Field("pivot", &UiRect::pivot)
            .Field("anchoredPosition", &UiRect::anchoredPosition)
            .Field("size", &UiRect::size)
            .Field("coverAspect", &UiRect::coverAspect)
            .Field("fitAspect", &UiRect::fitAspect));
    add(ComponentDef<Canvas>("Canvas")
            .Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("minWidth", &Canvas::minWidth)
            .Field("renderCamera", &Canvas::renderCamera)
            .Field("sortOrder", &Canvas::sortOrder));
    add(ComponentDef<CanvasGroup>("CanvasGroup")
            .Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts));
    // Has no fields to set, so just the type name is registered. The named variable works with add
    // because Def&& binds to lvalues as well as temporaries.
    ComponentDef<ClipRect> clip("ClipRect");
    add(clip);
    add(graphic<Image>("Image")
            .Field("sprite", &Image::sprite)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("sliced", &Image::sliced)
            .Field("sliceBorder", &Image::sliceBorder)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillAmount", &Image::fillAmount)
            .Field("cornerRadius", &Image::cornerRadius));
    add(text<UiText>("UiText"));
    // The limit belongs to TextLabel, so it is added here and not in text, which also serves
    // UiText.
    add(text<ScreenText>("ScreenText").Field("maxVisibleCharacters", &TextLabel::maxVisibleCharacters));
    add(selectable<Button>("Button"));
    // Points at isOn_ itself, because a member pointer cannot go through SetIsOn. The same holds
    // for the slider's value_ below, which is reached without SetValue, its range check or its
    // signal.
    add(selectable<Toggle>("Toggle").Field("graphic", &Toggle::graphic).Field("isOn", &Toggle::isOn_));
    add(selectable<Slider>("Slider")
            .Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("direction", &Slider::direction)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("value", &Slider::value_));
    // Adds the fields of DropdownBase to either kind of dropdown, so both read the same data. The
    // return type is a reference to the table passed in, so nothing is copied.
    auto dropdownFields = [](auto& def) -> decltype(def) {
      return def.Field("options", &DropdownBase::options)
          .Field("captionText", &DropdownBase::captionText)
          .Field("itemHeight", &DropdownBase::itemHeight)
          .Field("itemFontSize", &DropdownBase::itemFontSize)
          .Field("listColor", &DropdownBase::listColor)
          .Field("itemColor", &DropdownBase::itemColor)
          .Field("selectedItemColor", &DropdownBase::selectedItemColor)
          .Field("itemTextColor", &DropdownBase::itemTextColor)
          .Field("listSprite", &DropdownBase::listSprite)
          .Field("listSliceBorder", &DropdownBase::listSliceBorder)
          .Field("selectedItemSprite", &DropdownBase::selectedItemSprite)
          .Field("itemSliceBorder", &DropdownBase::itemSliceBorder)
          .Field("listPadding", &DropdownBase::listPadding)
          .Field("value", &DropdownBase::value_);
    };
    // The table needs a name here: the lambda takes it by non-const reference, which does not bind
    // to the temporary that selectable returns.
    auto dropdown = selectable<Dropdown>("Dropdown");
    add(dropdownFields(dropdown));
    auto textDropdown = selectable<TextDropdown>("TextDropdown");
    add(dropdownFields(textDropdown));
    // The content is registered under the plain name "text", though the member behind it is text_.
    add(selectable<InputField>("InputField")
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("text", &InputField::text_));
    // Starts from a bare ComponentDef, so a scroll view has none of the colour or interactable
    // fields that selectable adds.
    add(ComponentDef<ScrollView>("ScrollView")
            .Field("content", &ScrollView::content)
            .Field("viewport", &ScrollView::viewport)
            .Field("horizontal", &ScrollView::horizontal)
            .Field("vertical", &ScrollView::vertical)
            .Field("inertia", &ScrollView::inertia)
            .Field("decelerationRate", &ScrollView::decelerationRate));
    add(ComponentDef<GridLayout>("GridLayout")
            .Field("cellSize", &GridLayout::cellSize)
            .Field("spacing", &GridLayout::spacing)
            .Field("padding", &GridLayout::padding)
            .Field("columns", &GridLayout::columns)
            .Field("fitHeight", &GridLayout::fitHeight));
    add(ComponentDef<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold));
    ComponentDef<EventTrigger> trigger("EventTrigger");
    add(trigger);
    // The value carries no meaning; it exists so that the static has something to be initialised
    // with.
    return true;
  }();
  (void)once;
}

}  // namespace eng
