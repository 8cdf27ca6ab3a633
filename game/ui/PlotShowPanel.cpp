#include "ui/PlotShowPanel.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"

namespace {
constexpr const char* kTipFaster = eng::texts::PlayerText("点击屏幕可快进");
constexpr const char* kTipLeave = eng::texts::PlayerText("点击屏幕任意地方跳转");
constexpr float kEnd = 0.99f;
}  // namespace

void PlotShowPanel::ShowMe() {
  curSpeed = 1;
  hasStory = false;
  if (eng::Animator* anim = animator.get()) {
    anim->speed = 1;
    // Every show tells the story from its start.
    if (const eng::AnimatorController* c = anim->controller(); c && !c->states().empty()) {
      const eng::AnimState& story = c->states()[c->defaultState()];
      hasStory = story.ClipFor(story.blendParameter.empty() ? 0 : anim->GetFloat(story.blendParameter)) != nullptr;
      anim->Play(story.name);
    }
  }
  // A story that cannot play would never reach its end and would keep the player here for good.
  if (!hasStory) eng::LogError(typeName() + ": the story animation is missing; a touch leaves the story");
  lastAccleTime = eng::Time::time();
  OnShow();
  UpdateInfo();
}

void PlotShowPanel::PlayerSound(const std::string& soundName) { MusicMgr::Instance()->PlaySound(soundName, false, false); }

float PlotShowPanel::NormalizedTime() const {
  const eng::Animator* anim = animator.get();
  // Without a story there is nothing to wait for: it counts as played to its end.
  return hasStory && anim ? anim->normalizedTime() : 1;
}

void PlotShowPanel::UpdateInfo() {
  if (eng::TextLabel* sp = txtSp.get()) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(curSpeed)).ptr;
    spText = eng::texts::Format("当前倍速{0}x", {std::string_view(digits, static_cast<size_t>(end - digits))});
    if (sp->text != spText) sp->text = spText;
  }
  if (eng::TextLabel* tip = txtTip.get()) {
    const char* hint = NormalizedTime() > kEnd ? kTipLeave : kTipFaster;
    if (tip->text != hint) tip->text = hint;
  }
}

void PlotShowPanel::OnFrame() {
  float now = eng::Time::time();
  bool touched = eng::Input::touchCount() > 0;
  if (touched && now > lastAccleTime + AccleCd) {
    lastAccleTime = now;
    // Wraps back to normal speed after MaxSpeed; never below 1.
    curSpeed = std::max(1.0f, std::fmod(curSpeed, MaxSpeed) + 1);
    if (eng::Animator* anim = animator.get()) anim->speed = curSpeed;
    UpdateInfo();
  }
  if (NormalizedTime() > kEnd) {
    UpdateInfo();
    if (touched) Excute();
  }
}
