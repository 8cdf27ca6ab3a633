/*
 * Keeps a 32-bit row of flags for each layer and answers Box2D's contact filter from it, using the
 * layers of the two fixtures' colliders.
 */
#include "engine/physics/LayerMatrix.hpp"

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.hpp"

namespace eng {

void LayerMatrix::Reset() {
  for (auto& r : rows_) r = ~0u;
}

// Both rows change together, so a lookup needs only one: Set(3, 5, false) clears bit 5 of row 3
// and bit 3 of row 5.
void LayerMatrix::Set(int a, int b, bool collide) {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return;
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

bool LayerMatrix::Collides(int a, int b) const {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return true;
  return (rows_[a] >> b) & 1u;
}

bool LayerMatrix::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
  auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
  // A fixture that carries no collider has no layer to look up, so it isn't filtered.
  if (!ca || !cb) return true;
  return Collides(ca->layer(), cb->layer());
}

}  // namespace eng
