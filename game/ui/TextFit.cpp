#include "ui/TextFit.hpp"

#include <algorithm>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"
#include "ui/BalancedLines.hpp"

URGE_COMPONENT(TextFit)
    .Required("text", &TextFit::text)
    .Field("maxWidth", &TextFit::maxWidth)
    .Field("margin", &TextFit::margin)
    .Field("padding", &TextFit::padding)
    .Field("fitHeight", &TextFit::fitHeight)
    .Field("minHeight", &TextFit::minHeight);

namespace {

// The parent's rect in its layout frame; false off a canvas.
bool parentRect(const eng::SceneObject& obj, eng::Rect& out) {
  eng::Transform* parent = obj.transform().parent();
  eng::UiNode node;
  if (!parent || !eng::UiLayout::Locate(parent->object(), node)) return false;
  out = node.rect;
  return true;
}

}  // namespace

void TextFit::OnCreate() { rect_ = eng::Ref<eng::UiRect>(GetComponent<eng::UiRect>()); }

void TextFit::OnAfterFrame() {
  eng::TextLabel* label = text.get();
  eng::Rect parent;
  if (!label || !parentRect(object(), parent)) return;
  if (label->shownText() == fitted_ && label->shownFontSize() == fittedSize_ && parent.w == fittedParent_) return;
  Fit();
}

void TextFit::Fit() {
  eng::TextLabel* label = text.get();
  eng::UiRect* rect = rect_.get();
  eng::Rect parent;
  if (!label || !rect || !parentRect(object(), parent)) return;
  fitted_ = label->shownText();
  fittedSize_ = label->shownFontSize();
  fittedParent_ = parent.w;
  const float em = fittedSize_;
  const float room = std::max(em, std::min(maxWidth, parent.w - 2 * margin - 2 * padding.x));
  eng::TextStyle style;
  style.size = em;
  style.exactSize = true;
  BalancedText fit = BalanceLines(measure_, fitted_, style, room);
  lines_ = fit.lines;
  // Some slack, so the drawn text, at its own glyph size, breaks where it was measured.
  // The box is as wide as the width the text was broken at (words leave their lines ragged),
  // with some slack, so the drawn text, at its own glyph size, breaks where it was measured.
  const float free = parent.w - 2 * margin - 2 * padding.x;
  const float broken = fit.breakWidth > 0 ? fit.breakWidth : fit.size.x;
  const float width = std::max(fit.size.x, std::min(broken + 0.4f * em, std::max(free, broken))) + 2 * padding.x;
  rect->SetWidth(width, parent);
  if (fitHeight) rect->SetHeight(std::max(minHeight, fit.size.y + 0.1f * em + 2 * padding.y), parent);
}
