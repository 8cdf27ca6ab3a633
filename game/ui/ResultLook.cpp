/*
 * Switches the result card between its win and failure look in a single call, Show, using
 * references, colours and sprite names registered as fields. Each reference is checked on its own,
 * so a card without, say, a header still gets the rest of its look.
 */
#include "ui/ResultLook.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"

URGE_COMPONENT(ResultLook)
    .Field("winLook", &ResultLook::winLook)
    .Field("failLook", &ResultLook::failLook)
    .Field("card", &ResultLook::card)
    .Field("header", &ResultLook::header)
    .Field("winCardColor", &ResultLook::winCardColor)
    .Field("failCardColor", &ResultLook::failCardColor)
    .Field("winHeaderSprite", &ResultLook::winHeaderSprite)
    .Field("failHeaderSprite", &ResultLook::failHeaderSprite);

void ResultLook::Show(bool win) {
  if (eng::SceneObject* o = winLook.get()) o->SetActive(win);
  if (eng::SceneObject* o = failLook.get()) o->SetActive(!win);
  if (eng::Image* c = card.get()) c->color = win ? winCardColor : failCardColor;
  if (eng::Image* h = header.get()) {
    const std::string& sprite = win ? winHeaderSprite : failHeaderSprite;
    // An empty sprite name keeps the picture the header has at that moment.
    if (!sprite.empty()) h->sprite = sprite;
  }
}
