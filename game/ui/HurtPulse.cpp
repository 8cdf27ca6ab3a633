/*
 * Turns the time since the cat's last hurt into a strength k between 0 and 1 after each frame, and
 * blends scale and tint from the rest values OnStart saved towards the peak.
 */
#include "ui/HurtPulse.hpp"

#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"

URGE_COMPONENT(HurtPulse)
    .Field("glow", &HurtPulse::glow)
    .Field("seconds", &HurtPulse::seconds)
    .Field("swell", &HurtPulse::swell)
    .Field("glowColor", &HurtPulse::glowColor);

void HurtPulse::OnStart() {
  restScale_ = transform().localScale();
  if (eng::Image* g = glow.get()) restColor_ = g->color;
}

void HurtPulse::OnAfterFrame() {
  PlayerObject* cat = LevelDataMgr::Instance()->Player();
  float since = cat ? cat->SinceHurt() : -1;
  bool now = since >= 0 && since < seconds;
  // One more update runs after the pulse ends, with t = 1 and so k = 0, which restores the rest
  // look.
  if (!now && !pulsing_) return;
  pulsing_ = now;
  // Up fast, down slow: the peak a fifth of the way in.
  float t = now ? since / seconds : 1;
  // For example, t = 0.1 gives 0.5 on the way up, and t = 0.6 gives 0.25 on the way down.
  float k = t < 0.2f ? t / 0.2f : std::pow(1 - (t - 0.2f) / 0.8f, 2.0f);
  transform().setLocalScale(restScale_ * (1 + swell * k));
  if (eng::Image* g = glow.get()) {
    eng::Color c = restColor_;
    g->color = {c.r + (glowColor.r - c.r) * k, c.g + (glowColor.g - c.g) * k, c.b + (glowColor.b - c.b) * k,
                c.a + (glowColor.a - c.a) * k};
  }
}
