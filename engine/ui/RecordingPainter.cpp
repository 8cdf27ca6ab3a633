/*
 * Appends one PaintCall per painter request, in call order, filling the fields that kind uses and
 * leaving the rest at their defaults. Clip pushes and pops are recorded like drawing and also
 * counted, and the lookups search the same list by content.
 */
#include "engine/ui/RecordingPainter.hpp"

namespace eng {

void RecordingPainter::FillRect(const Rect& rect, Color color, float cornerRadius) {
  PaintCall c;
  c.kind = PaintCall::Kind::FillRect;
  c.rect = rect;
  c.color = color;
  c.cornerRadius = cornerRadius;
  calls_.push_back(std::move(c));
}

void RecordingPainter::DrawSprite(std::string_view sprite, const Rect& rect, Color tint, const SpriteOptions& options) {
  PaintCall c;
  c.kind = PaintCall::Kind::Sprite;
  c.rect = rect;
  c.color = tint;
  // Copied, because the characters behind the view may not outlive this call.
  c.content = std::string(sprite);
  c.sprite = options;
  calls_.push_back(std::move(c));
}

void RecordingPainter::DrawText(std::string_view utf8, const Rect& rect, const UiTextStyle& style) {
  PaintCall c;
  c.kind = PaintCall::Kind::Text;
  c.rect = rect;
  c.color = style.color;
  c.content = std::string(utf8);
  c.text = style;
  calls_.push_back(std::move(c));
}

void RecordingPainter::PushClip(const Rect& rect) {
  PaintCall c;
  c.kind = PaintCall::Kind::PushClip;
  c.rect = rect;
  calls_.push_back(std::move(c));
  ++clipDepth_;
}

void RecordingPainter::PopClip() {
  PaintCall c;
  c.kind = PaintCall::Kind::PopClip;
  calls_.push_back(std::move(c));
  // Back to 0 once each push has had its pop.
  --clipDepth_;
}

int RecordingPainter::IndexOf(std::string_view content) const {
  for (size_t i = 0; i < calls_.size(); ++i)
    if (calls_[i].content == content) return static_cast<int>(i);
  return -1;
}

const PaintCall* RecordingPainter::Find(std::string_view content) const {
  int i = IndexOf(content);
  // Points into the list, so rely on it only until the next recorded call or Clear.
  return i < 0 ? nullptr : &calls_[static_cast<size_t>(i)];
}

}  // namespace eng
