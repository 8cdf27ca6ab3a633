/*
 * Links a long-press control to the virtual callbacks that the walking buttons override. OnCreate
 * adds one listener per signal and keeps its token, and OnDestroyed uses the tokens to take them
 * off again. Moves leave through SendMove as commands to the input mediator, not through the
 * player reference.
 */
#include "others/SpecialUICallBack.hpp"

#include "engine/log/Log.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "others/LongPressButton.hpp"

void SpecialUICallBack::OnCreate() {
  // A control assigned in the data wins; the one on this object is only the fallback.
  if (!pressButton) pressButton = eng::Ref<LongPressButton>(GetComponent<LongPressButton>());
  LongPressButton* button = pressButton.get();
  if (!button) {
    eng::LogError(object().path() + ": no LongPressButton to answer; the control does nothing");
    return;
  }
  // The listeners capture this, so they must not stay connected after the component is destroyed.
  pressToken = button->onPress.AddListener([this] { ButtonPressCallBack(); });
  releaseToken = button->onRelease.AddListener([this] { ButtonReleseCallBack(); });
  holdToken = button->onHoldContinuous.AddListener([this](float) { ButtonHoldCallBack(); });
}

void SpecialUICallBack::OnStart() { player = eng::Ref<PlayerObject>(LevelDataMgr::Instance()->Player()); }

// The control may live on (on another object) after this component has gone.
void SpecialUICallBack::OnDestroyed() {
  if (LongPressButton* button = pressButton.get()) {
    button->onPress.RemoveListener(pressToken);
    button->onRelease.RemoveListener(releaseToken);
    button->onHoldContinuous.RemoveListener(holdToken);
  }
}

void SpecialUICallBack::SendMove(eng::Vec2 dir) {
  MoveCommand command(dir);
  InputMediator::Instance()->DispatchCommand(command);
}
