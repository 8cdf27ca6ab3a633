/*
 * Polls the cat's special status each frame and swaps the image's sprite and colour only when it
 * changes.
 */
#include "others/SpecialStatusLook.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"

URGE_COMPONENT(SpecialStatusLook).Field("onSprite", &SpecialStatusLook::onSprite).Field("onColor", &SpecialStatusLook::onColor);

void SpecialStatusLook::OnCreate() {
  image = eng::Ref<eng::Image>(GetComponent<eng::Image>());
  if (eng::Image* img = image.get()) {
    offSprite = img->sprite;
    offColor = img->color;
  }
}

void SpecialStatusLook::OnFrame() {
  PlayerObject* cat = LevelDataMgr::Instance()->Player();
  // With no cat in the level the status counts as off.
  Show(cat && cat->IsSpStatus());
}

void SpecialStatusLook::Show(bool on) {
  // shownOn starts false, matching the template's look, so nothing is written before the status
  // first turns on.
  if (on == shownOn) return;
  shownOn = on;
  eng::Image* img = image.get();
  if (!img) return;
  // Without an onSprite only the colour changes.
  img->sprite = on && !onSprite.empty() ? onSprite : offSprite;
  img->color = on ? onColor : offColor;
}
