#pragma once
// Draws the TileLayer on its object: only the cells in view, each tile cut from its tileset's
// picture (rasterised at the zoom the camera needs), on whole pixels so tiles join seamlessly.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Drawable.hpp"

namespace eng {

class Sprite;
class TileLayer;

class TileLayerRenderer : public Component, public Drawable {
 public:
  void OnCreate() override;
  void Draw(RenderContext& ctx) override;

 private:
  struct SetImage {
    std::shared_ptr<Sprite> sprite;
    int level = -100;
  };
  std::vector<SetImage> images_;  // one per tileset of the layer
};

}  // namespace eng
