/*
 * Fills one level button and answers its clicks. Init reads from the player data whether the level
 * is open, and that flag then drives the caption, its size, the lock icon and what a click does.
 * Init can run again on the same button.
 */
#include "others/LevelButton.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/log/Log.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/UiRect.hpp"
#include "manager/GameDataMgr.hpp"
#include "others/StartLevel.hpp"

URGE_COMPONENT(LevelButton)
    .Field("txt", &LevelButton::txt)
    .Field("btn", &LevelButton::btn)
    .Field("lockIcon", &LevelButton::lockIcon)
    .Field("lockedFontSize", &LevelButton::lockedFontSize)
    .Field("lockedMaxWidth", &LevelButton::lockedMaxWidth);

void LevelButton::Init(int levelId) {
  id = levelId;
  IsCanEnter = true;
  std::string caption = eng::texts::PlayerText("教程");
  if (id != 0) {
    const auto& unlock = GameDataMgr::Instance()->PlayerData().UnLockLevel;
    // Id 0 skips this lookup and stays open; a missing table, a missing key or a false entry each
    // lock the level.
    const bool* open = unlock ? unlock->Find(std::to_string(id)) : nullptr;
    IsCanEnter = open && *open;
    caption = IsCanEnter ? std::to_string(id) : eng::texts::PlayerText("未解锁");
  }
  if (eng::TextLabel* label = txt.get()) {
    if (captionFontSize_ <= 0) captionFontSize_ = label->fontSize;  // the template's, before a locked caption shrinks it
    label->text = caption;
    label->fontSize = IsCanEnter ? captionFontSize_ : LockedCaptionSize(label->shownText());
  }
  if (eng::SceneObject* lock = lockIcon.get()) lock->SetActive(!IsCanEnter);
  if (eng::Button* b = btn.get()) {
    // Without this, a second Init would add a second listener and one click would call Enter
    // twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { Enter(); });
  }
}

float LevelButton::LockedCaptionSize(const std::string& shown) {
  const eng::UiRect* rect = GetComponent<eng::UiRect>();
  if (!rect || shown.empty()) return lockedFontSize;
  eng::TextStyle style;
  style.size = lockedFontSize;
  style.wrap = false;
  const float width = measure_.Measure(shown, 0, style).x;
  const float room = rect->size.x * lockedMaxWidth;
  // Shrinks in proportion to the excess width: at size 38, a text 160 wide with room for 120 gets
  // 28.5.
  return width > room ? lockedFontSize * room / width : lockedFontSize;
}

void LevelButton::Enter() {
  if (!IsCanEnter) {
    eng::Log("提示未解锁");
    return;
  }
  EnterLevel(id);
}
