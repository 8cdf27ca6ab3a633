/*
 * Polls the button each frame and recolours the image only when the pressed state changes.
 */
#include "others/LongPressLook.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "others/LongPressButton.hpp"

URGE_COMPONENT(LongPressLook).Field("pressedColor", &LongPressLook::pressedColor);

void LongPressLook::OnCreate() {
  button = eng::Ref<LongPressButton>(GetComponent<LongPressButton>());
  image = eng::Ref<eng::Image>(GetComponent<eng::Image>());
  if (eng::Image* img = image.get()) normalColor = img->color;
}

// No frame update follows to undo the tint, so it is taken off here.
void LongPressLook::OnDisabled() { Show(false); }

void LongPressLook::OnFrame() {
  LongPressButton* b = button.get();
  Show(b && b->IsPressed());
}

void LongPressLook::Show(bool pressed) {
  if (pressed == shownPressed) return;
  shownPressed = pressed;
  // Tints the colour captured at creation, not the current one, so repeated presses never darken
  // the image further.
  if (eng::Image* img = image.get()) img->color = pressed ? normalColor * pressedColor : normalColor;
}
