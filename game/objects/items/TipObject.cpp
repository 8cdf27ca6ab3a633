/*
 * Hands the hint text to the GameDialogueMgr on the touching object, if it has one. The sound
 * plays even without a bubble, but not for a null object.
 */
#include "objects/items/TipObject.hpp"

#include "framework/music/MusicMgr.hpp"
#include "ui/GameDialogueMgr.hpp"

[[maybe_unused]] static const bool registered = ItemComponent<TipObject>("TipObject").Field("content", &TipObject::content);

void TipObject::ExcuteEffect(BaseObject* obj) {
  if (!obj) return;
  if (auto* bubble = obj->GetComponent<GameDialogueMgr>())
    bubble->Init(content, eng::Color{228 / 255.0f, 228 / 255.0f, 228 / 255.0f, 1}, 0.15f);
  MusicMgr::Instance()->PlaySound("猫叫_2", false, false);
}
