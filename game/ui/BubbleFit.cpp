#include "ui/BubbleFit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/WorldText.hpp"
#include "ui/BalancedLines.hpp"
#include "ui/GamePanel.hpp"

URGE_COMPONENT(BubbleFit)
    .Field("text", &BubbleFit::text)
    .Field("maxTextWidth", &BubbleFit::maxTextWidth)
    .Field("padding", &BubbleFit::padding)
    .Field("tailTip", &BubbleFit::tailTip)
    .Field("tailTipBelow", &BubbleFit::tailTipBelow)
    .Field("hudMargin", &BubbleFit::hudMargin)
    .Field("darkColor", &BubbleFit::darkColor)
    .Field("lightColor", &BubbleFit::lightColor);

namespace {

// Pixels per world unit the text is measured at; the drawn text scales from it.
constexpr float kMeasureScale = 64;

// Where the body and the tail sit in the bubble picture (Art/UI/bubble, 320 x 200): the body
// spans x 4..316 and y 4..160, the tail's tip is at (52, 194).
constexpr float kPicW = 320, kPicH = 200;
constexpr float kBodyW = 312, kBodyH = 156, kBodyMidY = 82;
constexpr float kTipX = 52, kTipY = 194;

float Luminance(const eng::Color& c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

}  // namespace

void BubbleFit::OnCreate() { sprite = eng::Ref<eng::SpriteRenderer>(GetComponent<eng::SpriteRenderer>()); }

void BubbleFit::OnAfterFrame() {
  eng::WorldText* label = text.get();
  if (!label) return;
  if (label->shownText() != fitted_ || label->color != fittedColor_ || label->shownFontSize() != fittedEm_) Fit();
  Place();
}

void BubbleFit::Fit() {
  eng::WorldText* label = text.get();
  if (!label) return;
  fitted_ = label->shownText();
  fittedColor_ = label->color;
  fittedEm_ = label->shownFontSize();
  const float em = fittedEm_;

  eng::TextStyle style;
  style.size = em * kMeasureScale;
  style.lineSpacing = label->lineSpacing;
  style.exactSize = true;
  BalancedText fit = BalanceLines(measure_, fitted_, style, maxTextWidth * kMeasureScale);
  lines_ = fit.lines;
  const eng::Vec2 size = fit.size / kMeasureScale;
  // Some slack so the drawn text, at its own glyph size, breaks where it was measured. A word
  // moves down whole when its line grows by a pixel, so words keep the measured breaks as
  // line feeds in place of their spaces (the same length, so the reveal counts the same).
  const bool words = !eng::texts::HoldsChinese(fitted_) && FixWordBreaks();
  if (words) label->text = fitted_;
  label->wrap = !words;
  box_ = {size.x + 0.4f * em, size.y + 0.1f * em};
  if (fitted_.empty()) box_ = {2 * em, em};

  bodySize_ = {box_.x + 2 * padding.x, box_.y + 2 * padding.y};
  pic_ = {bodySize_.x * kPicW / kBodyW, bodySize_.y * kPicH / kBodyH};
  label->boxSize = box_;
  if (eng::SpriteRenderer* s = sprite.get()) {
    s->size = pic_;
    s->color = Luminance(label->color) > 0.45f ? darkColor : lightColor;
  }
  hudSought_ = false;  // the HUD may have come since the last line
  Lay();
}

eng::Rect BubbleFit::BodyOn(BubbleSide side, eng::Vec2& centre) const {
  // The picture is mirrored for the other sides; offsets from its centre, y up.
  const float sx = side.left ? -1.0f : 1.0f, sy = side.below ? -1.0f : 1.0f;
  const eng::Vec2 tip = side.below ? tailTipBelow : tailTip;
  const eng::Vec2 tipOffset{sx * (kTipX / kPicW - 0.5f) * pic_.x, sy * (0.5f - kTipY / kPicH) * pic_.y};
  const float bodyOffset = sy * (0.5f - kBodyMidY / kPicH) * pic_.y;
  centre = {sx * tip.x - tipOffset.x, tip.y - tipOffset.y};
  return {centre.x - bodySize_.x * 0.5f, centre.y + bodyOffset - bodySize_.y * 0.5f, bodySize_.x, bodySize_.y};
}

void BubbleFit::Lay() {
  eng::Vec2 centre;
  body_ = BodyOn(side_, centre);
  transform().setLocalPosition({centre.x, centre.y, transform().localPosition().z});
  if (eng::WorldText* label = text.get()) {
    const float bodyMidY = body_.y + body_.h * 0.5f;
    label->transform().setLocalPosition({0, bodyMidY - centre.y, label->transform().localPosition().z});
  }
  if (eng::SpriteRenderer* s = sprite.get()) {
    s->flipX = side_.left;
    s->flipY = side_.below;
  }
}

GamePanel* BubbleFit::Hud() {
  if (GamePanel* hud = hud_.get()) return hud;
  if (hudSought_) return nullptr;
  hudSought_ = true;
  hud_ = eng::Ref<GamePanel>(eng::World::Get().FindObjectOfType<GamePanel>());
  return hud_.get();
}

void BubbleFit::Place() {
  GamePanel* hud = Hud();
  eng::Camera* camera = eng::Camera::Main();
  const eng::Transform* parent = transform().parent();
  if (!hud || !camera || !parent || bodySize_.x <= 0) return;
  const eng::View view = camera->view();
  const float margin = hudMargin * view.output.y;
  pieces_.clear();
  for (const eng::Rect& piece : hud->ShownPieces())
    pieces_.push_back({piece.x - margin, piece.y - margin, piece.w + 2 * margin, piece.h + 2 * margin});
  const eng::Affine2 toWorld = parent->localToWorld();
  std::array<eng::Rect, 4> bodies;
  for (int i = 0; i < 4; ++i) {
    const BubbleSide side{i >= 2, i % 2 == 1};
    eng::Vec2 centre;
    const eng::Rect local = BodyOn(side, centre);
    const eng::Vec2 a = view.WorldToScreen(toWorld.Apply({local.x, local.y}));
    const eng::Vec2 b = view.WorldToScreen(toWorld.Apply({local.x + local.w, local.y + local.h}));
    bodies[static_cast<size_t>(i)] = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  const BubbleSide next = ChooseBubbleSide(side_, bodies, {0, 0, view.output.x, view.output.y}, pieces_, margin);
  if (next == side_) return;
  side_ = next;
  Lay();
}

bool BubbleFit::FixWordBreaks() {
  std::string fixed = fitted_;
  const auto& lines = measure_.layout().lines();
  const auto& placed = measure_.layout().placed();
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].first <= 0 || lines[i].first > static_cast<int>(placed.size())) return false;
    // The last character of the line before ends at this many UTF-16 units.
    const int before = placed[static_cast<size_t>(lines[i].first) - 1].utf16End;
    int units = 0;
    size_t at = 0, last = 0;
    while (at < fixed.size() && units < before) {
      last = at;
      units += eng::Utf16Units(eng::DecodeUtf8(fixed, at));
    }
    if (units != before) return false;
    if (fixed[last] == ' ') fixed[last] = '\n';                      // the space the line broke at
    else if (at >= fixed.size() || fixed[at] != '\n') return false;  // a break inside a word: leave it to wrapping
  }
  fitted_ = std::move(fixed);
  return true;
}
