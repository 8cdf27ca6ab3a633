#pragma once
// One layer of a Tiled map as an object description (the map's layers are the scene's root
// objects, in drawing order, bottom first).
//
// - Tile layers become an object with a TileLayer component for drawing. Those named after a
//   collision layer ("Ground", "Obstacle", "Collision", "Water") also get static box
//   colliders on that physics layer, the tiles merged into few rectangles; any other name is
//   drawing only. The layer property "boxes3D" adds matching 3D boxes.
// - Object layers become an object whose children are the layer's objects (TiledObjects).
// - Group layers nest; image layers are not drawn (a warning).
// Layer offsets move the layer's object; layer properties work as object properties do.
#include "engine/tiled/TiledContext.hpp"

namespace eng {

// False with the faults in ctx.errors on a broken layer; `out` is null for a layer left out.
// `parentWorld` is the world offset of the enclosing group (zero at the top). A broken child
// object or layer is left out with its fault noted, and the rest of the layer is kept.
bool ConvertTiledLayer(const Json& layer, Vec2 parentWorld, TiledContext& ctx, Json& out);

}  // namespace eng
