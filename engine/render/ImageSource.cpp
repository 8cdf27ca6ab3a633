/*
 * Finds the size of a picture and turns it into pixels, for vector files, bitmaps and the built-in
 * checker. Probe fills in the kind, path and size, and the raster methods then work from those,
 * reading the file again on each call. Whole vector pictures go through RasterCache or straight to
 * RasteriseDocument; a cut-out first has its root tag rewritten by SvgShowingArea, so the
 * rasteriser only sees a small document. Failures come back as null or false, mostly with a reason
 * in the error string.
 */
#include "engine/render/ImageSource.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "engine/assets/PackagedFile.hpp"
#include "engine/assets/RegularFile.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/RasterCache.hpp"

namespace eng {

namespace {

constexpr int kCheckerCells = 8;
constexpr int kMaxRasterSide = 8192;

// A regular file within the cap: a named pipe in a picture's place would block for ever.
bool ReadFile(const std::filesystem::path& file, std::string& out) { return ReadWholeFile(file, out); }

bool IsSvgPath(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

// Attribute `name` inside one start tag: its value, and where the whole `name="value"` lies.
struct AttributeSpan {
  std::string_view value;
  // A begin of npos means not found; end is one past the closing quote, so the span can be erased
  // as it is.
  size_t begin = std::string_view::npos, end = 0;
  bool found() const { return begin != std::string_view::npos; }
};

AttributeSpan FindAttribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    size_t after = at + name.size();
    // Blank space must come before the name, so looking for width skips stroke-width. The sign
    // after it is checked too, which rules out longer names that merely start the same way.
    bool boundary = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t eq = after;
    while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
    if (boundary && eq < tag.size() && tag[eq] == '=') {
      size_t q = eq + 1;
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        size_t end = tag.find(tag[q], q + 1);
        if (end != std::string_view::npos) return {tag.substr(q + 1, end - q - 1), at, end + 1};
      }
      // The attribute is there but its value is not properly quoted. It counts as found with an
      // empty value, which Length and ReadViewBox both refuse.
      return {{}, at, q};
    }
    at = after;
  }
  return {};
}

std::string_view Attribute(std::string_view tag, std::string_view name) { return FindAttribute(tag, name).value; }

// The root <svg ...> start tag, without its closing '>'.
bool RootTag(std::string_view doc, size_t& begin, size_t& end) {
  size_t at = 0;
  // The character after the name must be a blank or '>', so tags whose names only begin with svg
  // are passed over.
  while ((at = doc.find("<svg", at)) != std::string_view::npos) {
    char next = at + 4 < doc.size() ? doc[at + 4] : '\0';
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>') break;
    at += 4;
  }
  if (at == std::string_view::npos) return false;
  end = doc.find('>', at);
  begin = at;
  return end != std::string_view::npos;
}

// Numbers may be split by commas or blanks: "0,0,24 24" reads as 0, 0, 24, 24. On false the box
// may be partly written.
bool ReadViewBox(std::string_view text, float box[4]) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = ' ';
  std::istringstream in(s);
  return in >> box[0] >> box[1] >> box[2] >> box[3] && box[2] > 0 && box[3] > 0;
}

// A length in CSS pixels; false for relative units, which need the viewBox.
bool Length(std::string_view text, float& out) {
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return false;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  // Stays 0 for a unit not listed, such as % or em, and the length is then refused. 10mm gives 10
  // * 96 / 25.4, about 37.8.
  float k = 0;
  if (unit.empty() || unit == "px") k = 1;
  else if (unit == "pt") k = 96.0f / 72.0f;
  else if (unit == "pc") k = 16;
  else if (unit == "mm") k = 96.0f / 25.4f;
  else if (unit == "cm") k = 96.0f / 2.54f;
  else if (unit == "in") k = 96;
  // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
  if (k == 0 || !(v > 0)) return false;
  out = v * k;
  return true;
}

// Needs just the first 24 bytes: the width is at byte 16 and the height at byte 20, both with the
// high byte first, so 00 00 01 00 is 256. The pixel data is not looked at, so a picture that
// passes can still fail to decode later.
bool ProbePng(const std::string& head, float& w, float& h) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (head.size() < 24 || head.compare(0, 8, reinterpret_cast<const char*>(sig), 8) != 0 || head.compare(12, 4, "IHDR") != 0)
    return false;
  // Each byte goes through unsigned char first; where char is signed, a byte of 0x80 or more would
  // otherwise spread its sign over the higher bits.
  auto be32 = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(head[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(head[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(head[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(head[at + 3]));
  };
  w = static_cast<float>(be32(16));
  h = static_cast<float>(be32(20));
  return w > 0 && h > 0;
}

SurfacePtr MakeChecker() {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kCheckerCells, kCheckerCells, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  auto* px = static_cast<Uint32*>(s->pixels);
  // The pitch is in bytes and may include padding, so rows are stepped by it in pixels and not by
  // the cell count.
  int pitch = s->pitch / 4;
  for (int y = 0; y < kCheckerCells; ++y)
    for (int x = 0; x < kCheckerCells; ++x) px[y * pitch + x] = ((x + y) % 2) ? 0xFF000000u : 0xFFFF00FFu;
  return s;
}

// The rasteriser knows only a few colour names; others come out grey. Tell the artist.
void WarnUnknownColours(const std::string& doc, const std::string& file) {
  static const std::regex paint(R"((?:fill|stroke|stop-color)\s*[=:]\s*["']?\s*([A-Za-z]+))");
  // The pattern captures letters only, so url(#a) and rgb(1,2,3) arrive as url and rgb and have to
  // be listed. A value starting with # does not match at all. Names are compared with their case,
  // and the first unknown one ends the search.
  static const char* const known[] = {"red",  "green", "blue",  "yellow", "cyan", "magenta", "black",
                                      "grey", "gray",  "white", "none",   "url",  "rgb",     "currentColor"};
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), paint); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1].str();
    bool ok = false;
    for (const char* k : known) ok = ok || name == k;
    if (!ok) {
      LogWarning("picture " + file + ": colour name \"" + name + "\" is not supported (it shows grey); use #rrggbb");
      return;
    }
  }
}

}  // namespace

SurfacePtr RasteriseDocument(std::string_view document, int width, int height, std::string& error) {
  // The stream reads the document in place without copying it, and is closed before returning, so
  // the view need only last for this call.
  SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
  // The comma sets the error first and then returns null; the same form is used for failures
  // further down.
  if (!rw) return error = std::string("cannot read: ") + SDL_GetError(), nullptr;
  // IMG_LoadSizedSVG_RW does not close the stream.
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  if (!s) error = std::string("cannot rasterise: ") + IMG_GetError();  // SDL keeps error texts per thread
  return s;
}

bool ReadSvgSize(std::string_view doc, float& width, float& height) {
  size_t at = 0, end = 0;
  if (!RootTag(doc, at, end)) return false;
  std::string_view tag = doc.substr(at, end - at);
  float w = 0, h = 0;
  bool hasW = Length(Attribute(tag, "width"), w);
  bool hasH = Length(Attribute(tag, "height"), h);
  // Two usable sides win over the viewBox. A side in relative units counts as not given.
  if (hasW && hasH) {
    width = w;
    height = h;
    return true;
  }
  float box[4];
  if (!ReadViewBox(Attribute(tag, "viewBox"), box)) return false;
  // With width 48 and a viewBox of 24 x 12, the height becomes 48 * 12 / 24 = 24. The missing side
  // is worked out before the given one overwrites its viewBox value, which the sum still needs.
  float bw = box[2], bh = box[3];
  // One given side keeps the viewBox's proportions.
  if (hasW) bh = w * bh / bw, bw = w;
  else if (hasH) bw = h * bw / bh, bh = h;
  width = bw;
  height = bh;
  return true;
}

// Works by replacing the root's width, height and viewBox, leaving the rest of the document as it
// is. The area is not clipped to the picture, and out is written only on success.
bool SvgShowingArea(std::string_view doc, float scale, SDL_Rect area, std::string& out) {
  size_t at = 0, end = 0;
  if (!(scale > 0) || area.w <= 0 || area.h <= 0 || !RootTag(doc, at, end)) return false;
  std::string tag(doc.substr(at, end - at));
  AttributeSpan w = FindAttribute(tag, "width"), h = FindAttribute(tag, "height");
  AttributeSpan box = FindAttribute(tag, "viewBox");
  // The picture must map its user box straight onto its declared size, with no margins.
  if (FindAttribute(tag, "preserveAspectRatio").found() || w.found() != h.found()) return false;
  float width = 0, height = 0;
  if (w.found() && (!Length(w.value, width) || !Length(h.value, height))) return false;
  // Without a viewBox, user units are the declared CSS pixels, starting at 0, 0.
  float user[4] = {0, 0, width, height};
  if (box.found() && !ReadViewBox(box.value, user)) return false;
  if (!w.found()) width = user[2], height = user[3];
  // The box and the declared size must have the same proportions to within one part in ten
  // thousand: 24 x 24 shown at 48 x 48 passes, at 48 x 50 it does not. A root with neither size
  // nor viewBox still has zeros here and is refused too.
  if (!(width > 0) || !(height > 0) || std::fabs(user[2] / user[3] - width / height) > 1e-4f * (width / height)) return false;
  // Drop the old size and box (back to front, so the spans stay valid).
  AttributeSpan spans[3] = {w, h, box};
  // Attributes that are found come first, the one furthest back leading, since erasing it does not
  // move those before it.
  std::sort(std::begin(spans), std::end(spans),
            [](const AttributeSpan& a, const AttributeSpan& b) { return a.found() && (!b.found() || a.begin > b.begin); });
  for (const AttributeSpan& a : spans)
    if (a.found()) tag.erase(a.begin, a.end - a.begin);
  // For a box 24 wide declared as 48 and drawn at scale 2, ux = 24 / 48 / 2 = 0.25. An area at x =
  // 40, 20 pixels wide, then shows 5 user units from 10 on.
  float ux = user[2] / width / scale, uy = user[3] / height / scale;  // user units per pixel
  char fit[200];
  std::snprintf(fit, sizeof fit, " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\"", area.w, area.h,
                user[0] + area.x * ux, user[1] + area.y * uy, area.w * ux, area.h * uy);
  // In a self-closing tag the new attributes must go before the final slash.
  size_t insert = !tag.empty() && tag.back() == '/' ? tag.size() - 1 : tag.size();
  tag.insert(insert, fit);
  out.clear();
  out.reserve(doc.size() + 64);
  out.append(doc.substr(0, at)).append(tag).append(doc.substr(end));
  return true;
}

ImageSource ImageSource::Checker() {
  ImageSource s;
  s.kind = Kind::Checker;
  s.width = s.height = kCheckerCells;
  return s;
}

// The path and kind are set before the later checks, so a false result can leave out partly
// filled.
bool ImageSource::Probe(const std::filesystem::path& file, ImageSource& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return error = "no such file", false;
  out.file = file.string();
  if (IsSvgPath(file)) {
    std::string doc;
    if (!ReadFile(file, doc)) return error = "cannot read the file", false;
    out.kind = Kind::Vector;
    WarnUnknownColours(doc, out.file);
    if (doc.find("<svg") == std::string::npos) return error = "not an SVG document", false;
    // The rasteriser needs the size too; asking it about a document without one leaks.
    if (!ReadSvgSize(doc, out.width, out.height))
      return error = "the <svg> element needs width and height (px, pt, mm, cm, in) or a viewBox", false;
    return true;
  }
  out.kind = Kind::Bitmap;
  RegularFile in;
  std::string why;
  if (!in.Open(file, why)) return error = why, false;
  // A file under 24 bytes gives a shorter head, which ProbePng turns down by its length.
  std::string head(std::min<std::uint64_t>(24, in.size()), '\0');
  if (!in.ReadAt(0, head.data(), head.size())) return error = "cannot be read", false;
  if (ProbePng(head, out.width, out.height)) return true;
  // Other formats are decoded in full just to learn their size; the pixels are dropped on return.
  SurfacePtr s(IMG_Load(out.file.c_str()));
  if (!s) return error = std::string("not a readable picture (") + IMG_GetError() + ")", false;
  out.width = static_cast<float>(s->w);
  out.height = static_cast<float>(s->h);
  return true;
}

// The small amount taken off keeps rounding noise from adding a pixel: 24.0001 stays 24, while
// 26.4 becomes 27. Each side is clamped by itself, so 10000 x 100 at scale 1 gives 8192 x 100.
SDL_Point ImageSource::RasterSize(float scale) const {
  int w = static_cast<int>(std::ceil(width * scale - 1e-3f));
  int h = static_cast<int>(std::ceil(height * scale - 1e-3f));
  w = w < 1 ? 1 : (w > kMaxRasterSide ? kMaxRasterSide : w);
  h = h < 1 ? 1 : (h > kMaxRasterSide ? kMaxRasterSide : h);
  return {w, h};
}

SurfacePtr ImageSource::Rasterise(float scale, std::string& error) const {
  SurfacePtr s;
  switch (kind) {
    case Kind::Checker: return MakeChecker();
    case Kind::Bitmap:
      s.reset(IMG_Load(file.c_str()));
      if (!s) error = std::string("cannot decode: ") + IMG_GetError();
      return s;
    case Kind::Vector: {
      SDL_Point size = RasterSize(scale);
      std::string doc;
      if (!ReadFile(file, doc)) return error = "cannot read the file", nullptr;
      // The cache is handed the document's text as well as its path and pixel size.
      return RasterCache::Get().Rasterise(file, doc, size.x, size.y, error);
    }
  }
  return s;
}

// Tries a cut of a single pixel and throws the result away. The file is read on each call, and one
// that cannot be read counts as not cuttable.
bool ImageSource::Cuttable() const {
  std::string doc, cut;
  return vector() && ReadFile(file, doc) && SvgShowingArea(doc, 1, {0, 0, 1, 1}, cut);
}

SurfacePtr ImageSource::RasteriseUncached(float scale, std::string& error) const {
  // Bitmaps and the checker do not use the cache in Rasterise, so they can go through it.
  if (!vector()) return Rasterise(scale, error);
  SDL_Point size = RasterSize(scale);
  std::string doc;
  if (!ReadFile(file, doc)) return error = "cannot read the file", nullptr;
  return RasteriseDocument(doc, size.x, size.y, error);
}

SurfacePtr ImageSource::RasteriseArea(float scale, SDL_Rect area, std::string& error, bool fitWhole) const {
  if (!vector()) return error = "only vector pictures can be cut", nullptr;
  // The whole raster fits the picture into its pixel size: that is the scale its pixels have.
  SDL_Point size = RasterSize(scale);
  // The tighter side decides: 10000 x 100 at scale 1 has a raster of 8192 x 100, so its pixels are
  // at scale 0.8192, not 1. Width and height must not be zero here; a successful Probe of a vector
  // file sees to that.
  float fitted = fitWhole ? std::min(size.x / width, size.y / height) : scale;
  std::string doc, cut;
  if (!ReadFile(file, doc)) return error = "cannot read the file", nullptr;
  if (!SvgShowingArea(doc, fitted, area, cut)) return error = "the document cannot be cut to an area", nullptr;
  return RasteriseDocument(cut, area.w, area.h, error);
}

}  // namespace eng
