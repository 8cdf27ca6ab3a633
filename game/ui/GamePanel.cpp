/*
 * Keeps the in-level HUD in step with the current player object and turns its button presses into
 * actions. ShowMe fetches the face and persimmon images, while the bar image comes from the
 * registered field; UpdateInfo then picks sprites and bar width from the player's value, at show
 * and on every frame. Presses go out as commands through InputMediator, or as a panel or scene
 * change. ShownPieces stands apart from this flow: it is a layout query with its own cache.
 */
#include "ui/GamePanel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/ui/UiScreen.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "ui/GamePausePanel.hpp"

URGE_COMPONENT(GamePanel).Field("MaxProcessWidth", &GamePanel::MaxProcessWidth).Field("imgProgress", &GamePanel::imgProgress);

void GamePanel::ShowMe() {
  imgHead = eng::Ref<eng::Image>(GetControl<eng::Image>("imgHead"));
  imgShow = eng::Ref<eng::Image>(GetControl<eng::Image>("imgShow"));
  UpdateInfo();
}

// The cache holds while the screen size, the child count and each child's active flag match the
// last call. A hidden HUD counts as zero children, so hiding it empties the list and showing it
// again forces a new layout.
const std::vector<eng::Rect>& GamePanel::ShownPieces() const {
  const size_t count = object().activeInHierarchy() ? transform().childCount() : 0;
  bool same = piecesScreen_ == eng::UiScreen::size() && piecesShown_.size() == count;
  for (size_t i = 0; same && i < count; ++i) same = piecesShown_[i] == transform().GetChild(i)->object().activeSelf();
  if (same) return pieces_;
  piecesScreen_ = eng::UiScreen::size();
  piecesShown_.assign(count, false);
  pieces_.clear();
  eng::UiNode panel;
  // When the panel can't be located the flags stay all false, so the next call with an active
  // child sees a difference and tries again.
  if (count == 0 || !eng::UiLayout::Locate(object(), panel)) return pieces_;
  for (size_t i = 0; i < count; ++i) {
    const eng::SceneObject& piece = transform().GetChild(i)->object();
    piecesShown_[i] = piece.activeSelf();
    if (piecesShown_[i]) pieces_.push_back(eng::UiLayout::Child(piece, panel).screen);
  }
  return pieces_;
}

void GamePanel::UpdateInfo() {
  PlayerObject* player = LevelDataMgr::Instance()->Player();
  // Without a player the HUD keeps its last look.
  if (!player) return;
  GameDataMgr* data = GameDataMgr::Instance();
  // Sprites are addressed by path; the renderer keeps them cached, so this costs no load.
  if (eng::Image* head = imgHead.get()) head->sprite = data->CheckCurExpression(player->CurValueProcess(), player->IsSpStatus());
  if (eng::Image* bar = imgProgress.get()) {
    // The bar never grows past its frame, nor takes a width from a meter without a maximum.
    float p = player->CurValueProcess();
    // The finite check comes first because clamp would let a NaN through. With the default width
    // of 600, 0.5 gives 300, 1.3 gives 600 and NaN gives 0.
    p = std::isfinite(p) ? std::clamp(p, 0.0f, 1.0f) : 0.0f;
    if (auto* rect = bar->GetComponent<eng::UiRect>()) rect->size.x = MaxProcessWidth * p;
    bar->sprite = data->CheckCurProcessBar(player->CurValueProcess());
  }
  if (eng::Image* show = imgShow.get()) show->sprite = data->CheckCurPersimmon(player->CurValueProcess());
}

void GamePanel::ClickBtn(const std::string& btnName) {
  // The HUD's buttons make no click sound.
  if (btnName == "btnJump") {
    JumpCommand command;
    InputMediator::Instance()->DispatchCommand(command);
  } else if (btnName == "btnTemp") {
    UIMgr::Instance()->ShowPanel<GamePausePanel>(E_UILayer::Top, [](GamePausePanel*) {});
  } else if (btnName == "btnReStart") {
    const SceneInfo* info = LevelDataMgr::Instance()->CurSceneInfo();
    if (!info) return;
    // Copied out so that the callback holds its own string and doesn't need info after the load.
    std::string music = info->MusicRes.value_or("");
    SceneMgr::Instance()->LoadScene(info->Name.value_or(""), [this, music] {
      UpdateInfo();
      MusicMgr::Instance()->PlayBKMusic(music);
    });
  } else if (btnName == "btnSp") {
    SpecialCommand command;
    InputMediator::Instance()->DispatchCommand(command);
    UpdateInfo();
  } else if (btnName == "btnFinal") {
    FinalCommand command;
    InputMediator::Instance()->DispatchCommand(command);
  }
}
