#pragma once
// Which object layers collide with which: a symmetric 32 x 32 bit table. It is also the
// contact filter of the Box2D world, so a pair of layers that doesn't collide never touches
// (no collision and no trigger contact).
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

namespace eng {

class LayerMatrix : public b2ContactFilter {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { Reset(); }
  void Reset();  // every layer collides with every layer
  // Both ways at once; a layer outside 0..31 is ignored by Set and collides with all in Collides.
  void Set(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  // The layers `layer` collides with, one bit each; 0 for a layer outside the table.
  uint32_t Row(int layer) const { return layer >= 0 && layer < kLayers ? rows_[layer] : 0; }

  // Box2D's filter: the layers of both fixtures' colliders, read from their user data.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  uint32_t rows_[kLayers];
};

}  // namespace eng
