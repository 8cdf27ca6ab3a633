#pragma once
// One object of a Tiled object layer as an object description.
//
// - An object whose class (or, before Tiled 1.9, type) is set becomes a copy of the
//   template at that path; its custom properties set component fields (TiledProperties).
// - Its position: a point's or polyline's/polygon's own point; the centre of a rectangle,
//   ellipse or tile object (turned with the object's rotation).
// - Polygon and polyline points go to the field named by "pointsField" (default "points"),
//   in world units relative to the object ("pointsSpace": "local") or as world positions
//   ("world"); "sizeField" names a field that gets a rectangle's size.
// - Without a class, on an object layer named after a collision layer, shapes become static
//   colliders on that layer (rectangle: box, ellipse: circle or polygon, polygon, polyline:
//   edge); a tile object is drawn as a one-tile TileLayer; anything else is a plain object
//   (a marker that others can refer to).
// Every object keeps its map id, so properties of type object can refer to it ("#<id>").
#include <string>

#include "engine/tiled/TiledContext.hpp"

namespace eng {

struct TiledLayerPlace {
  std::string name;  // of the object layer
  bool collision = false;
  Vec2 worldOffset;    // of the layer object in the world (layer offsets summed up)
  double opacity = 1;  // of the layer, for tile objects on it
};

// The object as an object description in `out`; false with the fault (naming the layer and the
// object's id and name) in ctx.errors, and the object is to be left out.
bool ConvertTiledObject(const Json& object, const TiledLayerPlace& layer, TiledContext& ctx, Json& out);

// The collision layers: tile layers (and object layers) of these names make colliders.
// Whether `name` is one of them; names match whole and with their case.
bool IsTiledCollisionLayer(const std::string& name);

}  // namespace eng
