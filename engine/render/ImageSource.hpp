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
};

// The size an SVG document declares (width/height, else its viewBox), in CSS pixels.
// False when there is no <svg> tag or it gives no usable size; the outputs are then left as they were.
bool ReadSvgSize(std::string_view document, float& width, float& height);

}  // namespace eng
