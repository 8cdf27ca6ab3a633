/*
 * Opens typeface files and hands out glyph caches for them, one per pixel size. Load proves a file
 * is a font and keeps a Font that holds only its path; AtSize reopens that path for each new size.
 * Default walks the candidate list through Load and remembers the outcome. All of this lives in
 * the current engine's Fonts.
 */
#include "engine/text/Font.hpp"

#include "engine/assets/Folders.hpp"
#include "engine/core/Engine.hpp"
#include "engine/log/Log.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool EnsureTtf(std::string& error) {
  // The first test keeps later calls from raising SDL_ttf's init count again.
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  error = std::string("cannot start the font library: ") + TTF_GetError();
  return false;
}

// The run's fonts: a second engine opens its own, so no glyph pictures or counts carry over.
struct Fonts {
  std::map<std::string, std::unique_ptr<Font>> loaded;
  // Owns nothing: it points into `loaded` or at `none`.
  Font* chosen = nullptr;  // the default
  std::unique_ptr<Font> none;
};

Fonts& fonts() { return Engine::Current().Get<Fonts>(); }
std::map<std::string, std::unique_ptr<Font>>& loaded() { return fonts().loaded; }

}  // namespace

std::vector<fs::path> Font::DefaultCandidates() {
  std::vector<fs::path> out;
  for (const char* name : {"default.ttf", "default.ttc", "default.otf"}) out.push_back(folders::AssetsFolder() / "fonts" / name);
#ifdef URGECAT_FONT_FILE
  out.emplace_back(URGECAT_FONT_FILE);
#endif
  out.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  out.emplace_back("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
  return out;
}

Font* Font::Load(const fs::path& file, std::string& error) {
  std::string key = file.string();
  auto& fonts = loaded();
  if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
  if (!EnsureTtf(error)) return nullptr;
  // The open below passes 1 as its freesrc argument, so SDL_ttf closes `rw` even when it fails.
  SDL_RWops* rw = SDL_RWFromFile(key.c_str(), "rb");
  if (!rw) return error = "cannot read " + key, nullptr;
  // Open once to prove the file is a font.
  TTF_Font* probe = TTF_OpenFontRW(rw, 1, 16);
  if (!probe) return error = key + " is not a usable font: " + TTF_GetError(), nullptr;
  TTF_CloseFont(probe);
  std::unique_ptr<Font> font(new Font());
  font->file_ = key;
  font->usable_ = true;
  Font* raw = font.get();
  fonts.emplace(std::move(key), std::move(font));
  return raw;
}

Font& Font::Default() {
  // A reference, so the assignments below store the choice for later calls, the blank font
  // included.
  Font*& chosen = fonts().chosen;
  if (chosen) return *chosen;
  std::error_code ec;
  std::string tried;
  for (auto& candidate : DefaultCandidates()) {
    // With `ec` passed, an unreadable path counts as absent instead of throwing.
    if (!fs::is_regular_file(candidate, ec)) {
      tried.append(" ").append(candidate.string());
      continue;
    }
    std::string error;
    if (Font* f = Load(candidate, error)) return *(chosen = f);
    LogError("font " + candidate.string() + ": " + error);
  }
  LogError("no font found (tried" + tried + "); install fonts-wqy-microhei (scripts/setup)");
  fonts().none.reset(new Font());
  return *(chosen = fonts().none.get());
}

GlyphCache& Font::AtSize(int pixelSize) {
  // Clamped before the look-up, so 600 and 512 share one entry.
  pixelSize = pixelSize < 4 ? 4 : (pixelSize > 512 ? 512 : pixelSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return *it->second;
  TTF_Font* font = nullptr;
  if (usable()) {
    SDL_RWops* rw = SDL_RWFromFile(file_.c_str(), "rb");
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) LogError("font " + file_ + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
  }
  // A failed open is stored too, with a null font: that size stays blank and logs its error once.
  return *sizes_.emplace(pixelSize, std::make_unique<GlyphCache>(font, pixelSize)).first->second;
}

}  // namespace eng
