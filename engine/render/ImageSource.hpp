#pragma once
// What a sprite's picture is made from: a vector file rasterised at any scale, a bitmap file,
// or the built-in checker that stands in for a missing picture.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/SdlPtr.hpp"

namespace eng {

struct ImageSource {
  enum class Kind { Vector, Bitmap, Checker };
  Kind kind = Kind::Checker;
  std::string file;  // resolved path; empty for the checker
  float width = 0;   // in source units: SVG user units or bitmap pixels
  float height = 0;

  // Reads the size of `file` without rasterising it; false with a reason when it is missing
  // or not a picture.
  static bool Probe(const std::filesystem::path& file, ImageSource& out, std::string& error);
  // The stand-in for a missing picture: always usable, no file.
  static ImageSource Checker();

  bool vector() const { return kind == Kind::Vector; }
  // Pixels at `scale` texture pixels per source unit (bitmaps and the checker ignore it).
  SurfacePtr Rasterise(float scale, std::string& error) const;
  // The same pixels as Rasterise, never read from nor stored in the picture cache: safe off
  // the main thread, as RasteriseArea is.
  SurfacePtr RasteriseUncached(float scale, std::string& error) const;
  // The size Rasterise(scale) gives a vector picture, without rasterising it.
  SDL_Point RasterSize(float scale) const;
  // Only `area` (pixels of Rasterise(scale), same pixels): a picture far larger than the
  // screen needs no more than what shows. Null with a reason for a picture that cannot be cut
  // (not a vector, or a document that fits its viewBox with margins). `fitWhole` false: the
  // pixels of the picture drawn at exactly `scale`, not fitted to Rasterise's whole pixels.
  SurfacePtr RasteriseArea(float scale, SDL_Rect area, std::string& error, bool fitWhole = true) const;
  // RasteriseArea can cut this picture.
  bool Cuttable() const;
};

// An SVG document's pixels at width x height (fitted as its root says); null with a reason.
SurfacePtr RasteriseDocument(std::string_view document, int width, int height, std::string& error);

// `document` with its root showing only `area`, `area.w` x `area.h` pixels of the picture
// drawn at `scale` pixels per declared CSS pixel; false when it cannot be cut that way.
bool SvgShowingArea(std::string_view document, float scale, SDL_Rect area, std::string& out);

// The size an SVG document declares (width/height, else its viewBox), in CSS pixels.
// False when there is no <svg> tag or it gives no usable size; the outputs are then left as they were.
[[nodiscard]] bool ReadSvgSize(std::string_view document, float& width, float& height);

}  // namespace eng
