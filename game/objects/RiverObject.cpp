/*
 * Each frame advances one phase value and derives both the sprite's colour and the effector's
 * density from it, so picture and lift stay in step. Either reference may be gone without stopping
 * the other.
 */
#include "objects/RiverObject.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/BuoyancyEffector2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"

struct RiverObjectFields {
  // Registration sits in a befriended struct because minFloat and maxFloat are private.
  static bool Register() {
    return eng::ComponentDef<RiverObject>("RiverObject")
        .Required("spriteRenderer", &RiverObject::spriteRenderer)
        .Field("IntervalSp", &RiverObject::IntervalSp)
        .Required("effector", &RiverObject::effector)
        .Field("minFloat", &RiverObject::minFloat)
        .Field("maxFloat", &RiverObject::maxFloat);
  }
};
[[maybe_unused]] static const bool registered = RiverObjectFields::Register();

RiverObject::RiverObject() : startColor{107 / 255.0f, 151 / 255.0f, 1.0f, 123 / 255.0f}, endColor{0, 0, 0, 194 / 255.0f} {}

void RiverObject::OnFrame() {
  float p = currentFloat + IntervalSp * eng::Time::deltaTime();
  // The sign of IntervalSp is the direction of travel, so the field itself flips at either end. At
  // 0.05 one way takes 20 seconds.
  if (p < 0) {
    currentFloat = 0;
    IntervalSp = -IntervalSp;
  } else if (p > 1) {
    currentFloat = 1;
    IntervalSp = -IntervalSp;
  } else {
    currentFloat = p;
    if (p == 0 || p == 1) IntervalSp = -IntervalSp;
  }
  if (eng::SpriteRenderer* sprite = spriteRenderer.get()) {
    auto mix = [&](float a, float b) { return a + (b - a) * currentFloat; };
    sprite->color = {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
                     mix(startColor.a, endColor.a)};
  }
  // Runs opposite to the phase: with 6 and 0, phase 0.25 gives 6 - 0.25 * 6 = 4.5.
  if (eng::BuoyancyEffector2D* e = effector.get()) e->density = maxFloat - currentFloat * (maxFloat - minFloat);
}
