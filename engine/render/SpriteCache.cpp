#include "engine/render/SpriteCache.hpp"

#include "engine/assets/Folders.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/TextureCache.hpp"

namespace eng {

namespace fs = std::filesystem;

SpriteCache& SpriteCache::Get() {
  static SpriteCache* c = new SpriteCache();
  return *c;
}

std::optional<fs::path> SpriteCache::Resolve(std::string_view path, std::initializer_list<std::string_view> extensions,
                                             bool folders) {
  if (path.empty()) return std::nullopt;
  fs::path p{std::string(path)};
  std::vector<fs::path> bases;
  if (p.is_absolute()) {
    bases.push_back(p);
  } else {
    bases.push_back(folders::ResourcesFolder() / p);
    bases.push_back(folders::CatalogFolder() / p);
  }
  std::error_code ec;
  for (auto& base : bases) {
    for (std::string_view ext : extensions) {
      fs::path candidate = ext.empty() ? base : fs::path(base.string() + std::string(ext));
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (folders && fs::is_directory(base, ec)) return base;
  }
  return std::nullopt;
}

std::shared_ptr<Sprite> SpriteCache::Load(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  if (failed_.find(path) != failed_.end()) return nullptr;
  std::string key(path);
  auto file = Resolve(path, {"", ".svg", ".png"});
  if (!file) {
    LogError("sprite not found: " + key + " (looked for " + key + ", .svg and .png in " +
             folders::ResourcesFolder().string() + " and " + folders::CatalogFolder().string() + ")");
    failed_.insert(key);
    return nullptr;
  }
  auto source = std::make_shared<ImageSource>();
  std::string error;
  if (!ImageSource::Probe(*file, *source, error)) {
    LogError("sprite " + key + ": " + file->string() + ": " + error);
    failed_.insert(key);
    return nullptr;
  }
  auto sprite = Sprite::Whole(key, std::move(source));
  sprites_.emplace(std::move(key), sprite);
  return sprite;
}

std::shared_ptr<SpriteAtlas> SpriteCache::LoadAtlas(std::string_view path) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second;
  std::string key(path);
  std::string failKey = "atlas:" + key;
  if (failed_.find(failKey) != failed_.end()) return nullptr;
  auto file = Resolve(path, {".atlas.json", ".json", ""}, true);
  if (!file) {
    LogError("sprite atlas not found: " + key + " (looked for " + key + ".atlas.json, .json or a folder in " +
             folders::ResourcesFolder().string() + " and " + folders::CatalogFolder().string() + ")");
    failed_.insert(failKey);
    return nullptr;
  }
  std::string error;
  std::error_code ec;
  auto atlas = fs::is_directory(*file, ec) ? SpriteAtlas::LoadFolder(*file, key, error)
                                            : SpriteAtlas::LoadFile(*file, key, error);
  if (!atlas) {
    LogError("sprite atlas " + key + ": " + file->string() + ": " + error);
    failed_.insert(failKey);
    return nullptr;
  }
  atlases_.emplace(std::move(key), atlas);
  return atlas;
}

std::shared_ptr<Sprite> SpriteCache::LoadFromAtlas(std::string_view atlasPath, std::string_view spriteName) {
  auto atlas = LoadAtlas(atlasPath);
  if (!atlas) return nullptr;
  auto sprite = atlas->GetSprite(spriteName);
  if (!sprite) {
    std::string failKey = "atlas:" + std::string(atlasPath) + "#" + std::string(spriteName);
    if (failed_.insert(failKey).second)
      LogError("sprite atlas " + std::string(atlasPath) + " has no sprite \"" + std::string(spriteName) + "\"");
  }
  return sprite;
}

std::shared_ptr<Sprite> SpriteCache::Fallback() {
  if (!fallback_) {
    auto checker = std::make_shared<ImageSource>(ImageSource::Checker());
    fallback_ = Sprite::Whole("(missing)", checker, checker->width);
  }
  return fallback_;
}

void SpriteCache::UnloadUnused() {
  // Atlases first: their sprites are then only held by the atlas table if at all.
  for (auto it = atlases_.begin(); it != atlases_.end();)
    it = it->second.use_count() == 1 ? atlases_.erase(it) : std::next(it);
  for (auto it = sprites_.begin(); it != sprites_.end();)
    it = it->second.use_count() == 1 ? sprites_.erase(it) : std::next(it);
  TextureCache::Get().UnloadUnused();
}

void SpriteCache::Clear() {
  sprites_.clear();
  atlases_.clear();
  failed_.clear();
  fallback_.reset();
}

}  // namespace eng
