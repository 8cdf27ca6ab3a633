#include "engine/text/Font.hpp"

#include <algorithm>
#include <fstream>

#include "engine/assets/Folders.hpp"
#include "engine/log/Log.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool EnsureTtf(std::string& error) {
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  error = std::string("cannot start the font library: ") + TTF_GetError();
  return false;
}

std::map<std::string, std::unique_ptr<Font>>& loaded() {
  static auto* fonts = new std::map<std::string, std::unique_ptr<Font>>();
  return *fonts;
}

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
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot read " + key, nullptr;
  std::unique_ptr<Font> font(new Font());
  font->file_ = key;
  in.seekg(0, std::ios::end);
  font->data_.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(font->data_.data()), static_cast<std::streamsize>(font->data_.size()));
  if (!in) return error = "cannot read " + key, nullptr;
  // Open once to prove the file is a font.
  SDL_RWops* rw = SDL_RWFromConstMem(font->data_.data(), static_cast<int>(font->data_.size()));
  TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
  if (!probe) return error = key + " is not a usable font: " + TTF_GetError(), nullptr;
  TTF_CloseFont(probe);
  Font* raw = font.get();
  fonts.emplace(std::move(key), std::move(font));
  return raw;
}

Font& Font::Default() {
  static Font* chosen = nullptr;
  if (chosen) return *chosen;
  std::error_code ec;
  std::string tried;
  for (auto& candidate : DefaultCandidates()) {
    if (!fs::is_regular_file(candidate, ec)) {
      tried.append(" ").append(candidate.string());
      continue;
    }
    std::string error;
    if (Font* f = Load(candidate, error)) return *(chosen = f);
    LogError("font " + candidate.string() + ": " + error);
  }
  LogError("no font found (tried" + tried + "); install fonts-wqy-microhei (scripts/setup)");
  static Font* none = new Font();
  return *(chosen = none);
}

GlyphCache& Font::AtSize(int pixelSize) {
  pixelSize = pixelSize < 4 ? 4 : (pixelSize > 512 ? 512 : pixelSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return *it->second;
  TTF_Font* font = nullptr;
  if (usable()) {
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) LogError("font " + file_ + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
  }
  return *sizes_.emplace(pixelSize, std::make_unique<GlyphCache>(font, pixelSize)).first->second;
}

}  // namespace eng
