/*
 * Finds sprites and atlases by path and remembers each outcome, good or bad. A request tries the
 * table of loaded objects, then the set of failures, and only then checks the path and searches
 * the disk. Sprites, atlases and sprites missing from an atlas share one failure set, kept apart
 * by key prefixes. A failure therefore lasts until Clear, even if the file turns up meanwhile.
 */
#include "engine/render/SpriteCache.hpp"

#include "engine/assets/AssetPath.hpp"
#include "engine/assets/AssetType.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/core/Engine.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/TextureCache.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Order matters: LoadAtlas takes the first root that has the folder, so resources win over the
// catalogue.
std::vector<fs::path> Roots() {
  std::vector<fs::path> roots{folders::ResourcesFolder()};
  for (auto& r : Assets::CatalogRoots()) roots.push_back(r);
  return roots;
}

std::string Where() { return " (resources " + folders::ResourcesFolder().string() + ", then the catalogue)"; }

// An unregistered type gives an empty path, which callers treat as not found.
template <class T>
fs::path FindFile(std::string_view path) {
  render::Install();  // the asset types name the extensions
  const AssetType* type = AssetTypeOf<T>();
  return type ? FindAssetFile(Roots(), path, *type) : fs::path();
}

}  // namespace

SpriteCache& SpriteCache::Get() { return Engine::Current().Get<SpriteCache>(); }

// insert() reports true only for a new key, which limits the log to one line. The nullptr_t result
// converts to either shared_ptr type.
std::nullptr_t SpriteCache::Fail(const std::string& key, const std::string& message) {
  if (failed_.insert(key).second) LogError(message);
  return nullptr;
}

std::shared_ptr<Sprite> SpriteCache::Load(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  if (failed_.find(path) != failed_.end()) return nullptr;
  std::string key(path);
  if (!IsSafeAssetPath(path)) return Fail(key, "sprite path '" + key + "' refused: it must be relative, without \"..\"");
  fs::path file = FindFile<Sprite>(path);
  if (file.empty()) return Fail(key, "sprite not found: " + key + ".svg or .png" + Where());
  auto sprite = Sprite::Load(file, key);  // logs a broken file
  // Inserted directly, not through Fail, since Sprite::Load has already logged the reason.
  if (!sprite) failed_.insert(key);
  else sprites_.emplace(key, sprite);
  return sprite;
}

std::shared_ptr<SpriteAtlas> SpriteCache::LoadAtlas(std::string_view path) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second;
  std::string key(path);
  // The prefix keeps a failed atlas "UI/Buttons" from blocking a sprite of the same path.
  std::string failKey = "atlas:" + key;
  if (failed_.find(failKey) != failed_.end()) return nullptr;
  if (!IsSafeAssetPath(path)) return Fail(failKey, "sprite atlas path '" + key + "' refused: it must be relative");
  std::shared_ptr<SpriteAtlas> atlas;
  std::string error;
  // An atlas file beats a folder of the same name; if the file is broken, the folder is not tried.
  if (fs::path file = FindFile<SpriteLookup<Sprite>>(path); !file.empty()) {
    atlas = SpriteAtlas::Load(file, key);  // logs a broken file
    if (!atlas) {
      failed_.insert(failKey);
      return nullptr;
    }
  } else {
    std::error_code ec;
    for (auto& root : Roots()) {
      // The `ec` overload makes an absent folder read as false instead of throwing.
      if (!fs::is_directory(root / key, ec)) continue;
      atlas = SpriteAtlas::LoadFolder(root / key, key, error);
      if (!atlas) return Fail(failKey, "sprite atlas " + key + ": " + (root / key).string() + ": " + error);
      break;
    }
  }
  if (!atlas) return Fail(failKey, "sprite atlas not found: " + key + ".atlas.json or a folder" + Where());
  atlases_.emplace(std::move(key), atlas);
  return atlas;
}

std::shared_ptr<Sprite> SpriteCache::LoadFromAtlas(std::string_view atlasPath, std::string_view spriteName) {
  auto atlas = LoadAtlas(atlasPath);
  if (!atlas) return nullptr;
  auto sprite = atlas->GetSprite(spriteName);
  if (!sprite) {
    std::string atlasName(atlasPath), name(spriteName);
    // Called only to log once; the atlas stays usable for its other sprites.
    Fail("atlas:" + atlasName + "#" + name, "sprite atlas " + atlasName + " has no sprite \"" + name + "\"");
  }
  return sprite;
}

std::shared_ptr<Sprite> SpriteCache::Fallback() {
  if (!fallback_) {
    auto checker = std::make_shared<ImageSource>(ImageSource::Checker());
    // Using the width as units per world unit gives width / width = 1. `checker` is not moved,
    // because the same call also reads its width.
    fallback_ = Sprite::Whole("(missing)", checker, checker->width);
  }
  return fallback_;
}

// A use count of 1 means only the table holds the object. Textures go last, since dropped sprites
// release the rasters in their slots. Failures and the fallback stay.
void SpriteCache::UnloadUnused() {
  // Atlases first: their sprites are then only held by the atlas table if at all.
  for (auto it = atlases_.begin(); it != atlases_.end();) it = it->second.use_count() == 1 ? atlases_.erase(it) : std::next(it);
  for (auto it = sprites_.begin(); it != sprites_.end();) it = it->second.use_count() == 1 ? sprites_.erase(it) : std::next(it);
  TextureCache::Get().UnloadUnused();
}

// Sprites held elsewhere live on, but the next Load of their path makes a separate object.
void SpriteCache::Clear() {
  sprites_.clear();
  atlases_.clear();
  failed_.clear();
  fallback_.reset();
}

}  // namespace eng
