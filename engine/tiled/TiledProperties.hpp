#pragma once
// Custom properties of Tiled objects and layers. "tag", "layer" and "active" set the object's
// own; the reader's options below are taken out; every other property sets a component field
// the way a template's "set" does: "field" or "Type.field", and "field[0]", "field[1]"... for
// the items of a list. Properties of type object refer to other map objects (by id), colours
// are turned from Tiled's #AARRGGBB into #RRGGBBAA, files become asset paths.
#include <string>

#include "engine/tiled/TiledContext.hpp"

namespace eng {

struct TiledObjectOptions {
  std::string pointsField = "points";  // gets a polygon's or polyline's points
  bool pointsInWorld = false;          // "pointsSpace": "world" instead of "local"
  std::string sizeField;               // gets a rectangle's size, when named
  bool boxes3D = false;                // tile layers: also 3D boxes for the merged tiles
};

// Tiled writes colours as #AARRGGBB (or #RRGGBB); the engine reads #RRGGBBAA.
// A text of another form is given back unchanged, for the field's own reader to judge.
std::string TiledColor(const std::string& tiled);

// Moves the "properties" of `tiled` into the description `desc` and the reader's `options`.
// Every bad property is noted in ctx.errors (with `where`) and skipped, the good ones are
// taken; false when there was any fault. A caller may go on with what was taken.
bool ReadTiledProperties(const Json& tiled, Json& desc, TiledObjectOptions& options, TiledContext& ctx, const std::string& where);

}  // namespace eng
