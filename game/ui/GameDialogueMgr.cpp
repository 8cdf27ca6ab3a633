/*
 * Runs a timed text reveal. Init resets the label, the pace and the timestamp; OnFrame then
 * compares game time with that timestamp, adds characters one by one and at last deactivates the
 * animator's object, after which it returns early.
 */
#include "ui/GameDialogueMgr.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Utf16.hpp"

URGE_COMPONENT(GameDialogueMgr)
    .Field("animator", &GameDialogueMgr::animator)
    .Field("txtDialogue", &GameDialogueMgr::txtDialogue)
    .Field("afterFinishHideTime", &GameDialogueMgr::afterFinishHideTime);

void GameDialogueMgr::Init(const std::string& content, eng::Color color, float everyshowTime) {
  eng::Animator* anim = animator.get();
  if (anim) anim->object().SetActive(true);
  // The label shows the text in the player's language; its reveal counts what it shows, and
  // takes as long as the Chinese text's would (a translation is often three times as long).
  const int sourceLength = eng::utf16::Length(content);
  maxLength = eng::utf16::Length(eng::texts::Shown(content));
  // Ten source characters at 0.1 s, shown as 30, get about 0.033 s each, so both take 1 s. Texts
  // that are not longer keep the given pace, and the test also rules out a zero divisor.
  everyCharShowTime =
      maxLength > sourceLength ? everyshowTime * static_cast<float>(sourceLength) / static_cast<float>(maxLength) : everyshowTime;
  eng::TextLabel* label = txtDialogue.get();
  if (label) {
    label->text = content;
    label->color = color;
    label->maxVisibleCharacters = 0;
  }
  lastAddCharTime = eng::Time::time();
  if (anim) anim->Play("Enter");
}

void GameDialogueMgr::OnFrame() {
  eng::TextLabel* label = txtDialogue.get();
  eng::Animator* anim = animator.get();
  if (!label || !anim || !anim->object().activeSelf()) return;
  float now = eng::Time::time();
  // A negative count is read as the whole text being visible.
  int shown = label->maxVisibleCharacters < 0 ? maxLength : label->maxVisibleCharacters;
  // At most one character is added per frame, so long frames stretch the reveal.
  if (shown < maxLength && now > lastAddCharTime + everyCharShowTime) {
    label->maxVisibleCharacters = shown + 1;
    // The last character's time also starts the hide delay; an empty text counts it from Init.
    lastAddCharTime = now;
  } else if (shown == maxLength && now > lastAddCharTime + afterFinishHideTime) {
    anim->object().SetActive(false);
  }
}
