#pragma once
// A painter that keeps a list of what it was asked to draw: tests assert on it, and headless
// runs can inspect a frame without a renderer.
#include <string>
#include <vector>

#include "engine/ui/UiPainter.hpp"

namespace eng {

struct PaintCall {
  enum class Kind { FillRect, Sprite, Text, PushClip, PopClip };
  Kind kind = Kind::FillRect;
  Rect rect;
  Color color;
  std::string content;  // sprite path or text
  float cornerRadius = 0;
  SpriteOptions sprite;
  UiTextStyle text;
};

class RecordingPainter : public UiPainter {
 public:
  explicit RecordingPainter(Vec2 outputSize = {1920, 1080}) : size_(outputSize) {}
  void SetOutputSize(Vec2 size) { size_ = size; }

  Vec2 OutputSize() const override { return size_; }
  void FillRect(const Rect& rect, Color color, float cornerRadius) override;
  void DrawSprite(std::string_view sprite, const Rect& rect, Color tint, const SpriteOptions& options) override;
  void DrawText(std::string_view utf8, const Rect& rect, const UiTextStyle& style) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;

  const std::vector<PaintCall>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // Index of the first call drawing this sprite path or text; -1 when none.
  int IndexOf(std::string_view content) const;
  const PaintCall* Find(std::string_view content) const;
  int clipDepth() const { return clipDepth_; }

 private:
  Vec2 size_;
  std::vector<PaintCall> calls_;
  int clipDepth_ = 0;
};

}  // namespace eng
