#pragma once
// Draws the TileLayer on its object: only the cells in view, each tile cut from its tileset's
// picture (rasterised at the zoom the camera needs), on whole pixels so tiles join seamlessly.
#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Drawable.hpp"

namespace eng {

class Sprite;
class Texture;
class TileLayer;

class TileLayerRenderer : public Component, public Drawable {
 public:
  void OnCreate() override;
  void Draw(RenderContext& ctx) override;

 private:
  struct SetImage {
    std::shared_ptr<Sprite> sprite;
    int level = -100;
    Texture* texture = nullptr;  // this frame's raster, once a tile of the set shows
    SDL_FRect whole{};           // the set's picture in it
  };
  std::vector<SetImage> images_;  // one per tileset of the layer
  std::vector<std::pair<float, float>> columns_;  // this frame's left and right edges, on screen
};

}  // namespace eng
