#pragma once
// Draws the UI's canvases with the renderer: the UI hands over finished rects in output
// pixels, and this turns them into fills, sprites and text. Each label keeps its own text
// layout between frames (keyed by the label), so steady and typewriter text costs no layout.
#include <unordered_map>

#include "engine/text/TextBlock.hpp"
#include "engine/ui/UiPainter.hpp"

namespace eng {

class RenderContext;

class CanvasPainter : public UiPainter {
 public:
  // Draws every canvas into `ctx` (the renderer's UI overlay calls this once per frame).
  void Paint(RenderContext& ctx);

  Vec2 OutputSize() const override;
  void FillRect(const Rect& rect, Color color, float cornerRadius) override;
  void DrawSprite(std::string_view sprite, const Rect& rect, Color tint, const SpriteOptions& options) override;
  void DrawText(std::string_view utf8, const Rect& rect, const UiTextStyle& style) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;

  size_t layoutsKept() const { return blocks_.size(); }

 private:
  struct Kept {
    TextBlock block;
    long lastFrame = 0;
  };
  RenderContext* ctx_ = nullptr;
  std::unordered_map<const void*, Kept> blocks_;
  TextBlock unowned_;
  long frame_ = 0;
};

}  // namespace eng
