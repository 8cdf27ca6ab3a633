// Author tool: rasterises SVG sprites with the same SDL_image rasteriser the game uses and lays
// them out on one PNG, either as a labelled contact sheet or as a composed mock-up scene.
//
//   urgecat-artpreview -o sheet.png [--cell N] [--cols N] [--bg RRGGBB|checker] [--tight] FILE...
//   urgecat-artpreview -o scene.png --canvas WxH FILE@X,Y[,W,H]...
//
// In a sheet, "-" leaves a cell empty; --tight drops padding and labels (for checking that
// tiles join). In a scene, each picture is drawn at its declared size unless W,H are given.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string out;
  int cell = 160;
  int cols = 8;
  bool checker = true;
  Uint32 bg = 0xFFFFFF;
  bool tight = false;
  // A width above zero makes main compose a scene; left at zero, the files become a contact sheet.
  int canvasW = 0, canvasH = 0;
  std::vector<std::string> files;
};

struct Placed {
  std::string file;
  int x = 0, y = 0, w = 0, h = 0;
};

SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// The size the document declares, read the way the game reads it: rasterise at scale 1.
bool NaturalSize(const std::string& file, int& w, int& h) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return false;
  // Zero for both sides asks for the document's own size. The call does not close the stream, so
  // that is done here before the result is tested.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0);
  SDL_RWclose(rw);
  if (!s) return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}

SDL_Surface* Rasterise(const std::string& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  // The surface can come back in a size other than w by h, so callers look at its own sides. The
  // caller frees it.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_Rect r{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &r);
}

void FillBackground(SDL_Surface* s, const Options& o, SDL_Rect area) {
  if (!o.checker) {
    SDL_FillRect(s, &area, 0xFF000000u | o.bg);
    return;
  }
  const int k = 16;
  for (int y = area.y; y < area.y + area.h; y += k)
    for (int x = area.x; x < area.x + area.w; x += k) {
      // Squares at the right and bottom edges are cut to the area: in a cell of 100 pixels the
      // last column starts at 96 and is 4 wide.
      SDL_Rect c{x, y, std::min(k, area.x + area.w - x), std::min(k, area.y + area.h - y)};
      SDL_FillRect(s, &c, (((x - area.x) / k + (y - area.y) / k) % 2) ? 0xFFD8D8D8u : 0xFFF4F4F4u);
    }
}

std::string BaseName(const std::string& f) {
  size_t slash = f.find_last_of('/');
  std::string b = slash == std::string::npos ? f : f.substr(slash + 1);
  // Only a name longer than the ending is cut, so art/cat.svg gives cat while a file called just
  // .svg keeps its name.
  if (b.size() > 4 && b.compare(b.size() - 4, 4, ".svg") == 0) b.resize(b.size() - 4);
  return b;
}

void Label(TTF_Font* font, SDL_Surface* dst, const std::string& text, int cx, int y) {
  if (!font) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 30, 25, 255});
  if (!t) return;
  Blit(t, dst, cx - t->w / 2, y);
  SDL_FreeSurface(t);
}

int Sheet(const Options& o, TTF_Font* font) {
  const int pad = o.tight ? 0 : 8;
  const int labelH = o.tight ? 0 : 18;
  const int n = static_cast<int>(o.files.size());
  // At least one column keeps the divisions below valid when --cols is zero or not a number; no
  // more columns than files keeps a short list from leaving blank ones.
  const int cols = std::max(1, std::min(o.cols, n));
  // Rounds up: 10 files in 4 columns give (10 + 3) / 4 = 3 rows.
  const int rows = (n + cols - 1) / cols;
  const int cw = o.cell + 2 * pad, ch = o.cell + 2 * pad + labelH;
  SDL_Surface* sheet = NewSurface(cols * cw, rows * ch);
  SDL_FillRect(sheet, nullptr, 0xFFFFFFFFu);
  int failed = 0;
  for (int i = 0; i < n; ++i) {
    const std::string& f = o.files[static_cast<size_t>(i)];
    int x0 = (i % cols) * cw, y0 = (i / cols) * ch;
    FillBackground(sheet, o, SDL_Rect{x0 + pad, y0 + pad, o.cell, o.cell});
    // The background is already painted, so an empty cell still shows it.
    if (f == "-") continue;
    int nw = 0, nh = 0;
    if (!NaturalSize(f, nw, nh)) {
      std::fprintf(stderr, "cannot rasterise %s: %s\n", f.c_str(), IMG_GetError());
      ++failed;
      continue;
    }
    // The smaller ratio fits the whole picture without distortion: 200x100 in a cell of 160 gives
    // k = 0.8 and a 160x80 picture, centred with 40 pixels above it. The minimum of 1 stops a very
    // thin picture from rounding to a side of zero.
    float k = std::min(static_cast<float>(o.cell) / nw, static_cast<float>(o.cell) / nh);
    int w = std::max(1, static_cast<int>(std::lround(nw * k)));
    int h = std::max(1, static_cast<int>(std::lround(nh * k)));
    SDL_Surface* s = Rasterise(f, w, h);
    if (!s) {
      ++failed;
      continue;
    }
    Blit(s, sheet, x0 + pad + (o.cell - s->w) / 2, y0 + pad + (o.cell - s->h) / 2);
    SDL_FreeSurface(s);
    if (!o.tight)
      Label(font, sheet, BaseName(f) + " " + std::to_string(nw) + "x" + std::to_string(nh), x0 + cw / 2, y0 + pad + o.cell + 1);
  }
  // 0 when all went well, 1 when the sheet was saved but some pictures failed, 2 when it could not
  // be saved.
  int rc = IMG_SavePNG(sheet, o.out.c_str()) == 0 ? (failed ? 1 : 0) : 2;
  SDL_FreeSurface(sheet);
  return rc;
}

bool ParsePlaced(const std::string& arg, Placed& p) {
  // The last @ splits the argument, so the file name may contain one itself.
  size_t at = arg.rfind('@');
  if (at == std::string::npos) return false;
  p.file = arg.substr(0, at);
  // cat.svg@10,20 reads two numbers and leaves w and h at zero; three numbers are refused, since a
  // width needs its height.
  int n = std::sscanf(arg.c_str() + at + 1, "%d,%d,%d,%d", &p.x, &p.y, &p.w, &p.h);
  return n == 2 || n == 4;
}

int Scene(const Options& o) {
  SDL_Surface* canvas = NewSurface(o.canvasW, o.canvasH);
  FillBackground(canvas, o, SDL_Rect{0, 0, o.canvasW, o.canvasH});
  int failed = 0;
  // Drawn in argument order, so later pictures cover earlier ones.
  for (const std::string& arg : o.files) {
    Placed p;
    if (!ParsePlaced(arg, p)) {
      std::fprintf(stderr, "expected FILE@X,Y[,W,H]: %s\n", arg.c_str());
      return 2;
    }
    // A width of zero or less replaces both sides with the declared size, whatever height was
    // given.
    if (p.w <= 0 && !NaturalSize(p.file, p.w, p.h)) {
      std::fprintf(stderr, "cannot rasterise %s: %s\n", p.file.c_str(), IMG_GetError());
      ++failed;
      continue;
    }
    SDL_Surface* s = Rasterise(p.file, p.w, p.h);
    if (!s) {
      ++failed;
      continue;
    }
    // A stretched picture (a nine-slice middle, a bar) is scaled to the asked box.
    if (s->w != p.w || s->h != p.h) {
      SDL_Surface* scaled = NewSurface(p.w, p.h);
      // Copies colour and alpha unchanged. Blending onto the new transparent surface would already
      // multiply the colours by their alpha, and the Blit below would do so again, darkening soft
      // edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(s, nullptr, scaled, nullptr);
      SDL_FreeSurface(s);
      s = scaled;
    }
    Blit(s, canvas, p.x, p.y);
    SDL_FreeSurface(s);
  }
  int rc = IMG_SavePNG(canvas, o.out.c_str()) == 0 ? (failed ? 1 : 0) : 2;
  SDL_FreeSurface(canvas);
  return rc;
}

int Usage() {
  std::fprintf(stderr,
               "usage: urgecat-artpreview -o OUT.png [--cell N] [--cols N] [--bg RRGGBB|checker] [--tight] FILE...\n"
               "       urgecat-artpreview -o OUT.png --canvas WxH FILE@X,Y[,W,H]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it, so the loop does not read it as a file. A
    // missing value gives an empty string, which for -o and --cell ends in the usage text.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "-o") o.out = next();
    else if (a == "--cell") o.cell = std::atoi(next().c_str());
    else if (a == "--cols") o.cols = std::atoi(next().c_str());
    else if (a == "--tight") o.tight = true;
    else if (a == "--bg") {
      std::string v = next();
      o.checker = v == "checker";
      if (!o.checker) o.bg = static_cast<Uint32>(std::strtoul(v.c_str(), nullptr, 16));
    } else if (a == "--canvas") {
      if (std::sscanf(next().c_str(), "%dx%d", &o.canvasW, &o.canvasH) != 2) return Usage();
    } else if (a == "-h" || a == "--help") return Usage();
    else o.files.push_back(a);
  }
  if (o.out.empty() || o.files.empty() || o.cell <= 0) return Usage();
  // No SDL subsystem is started: the work is done on surfaces in memory, so no display is needed.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return 2;
  TTF_Font* font = nullptr;
#ifdef URGECAT_FONT_FILE
  // A font that fails to open is not fatal, because Label does nothing without one.
  font = TTF_OpenFont(URGECAT_FONT_FILE, 12);
#endif
  int rc = o.canvasW > 0 ? Scene(o) : Sheet(o, font);
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return rc;
}
