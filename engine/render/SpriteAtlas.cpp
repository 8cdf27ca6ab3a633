/*
 * Turns an atlas description or a folder of pictures into a table of named sprites. The JSON route
 * reads and checks the top-level fields, probes the picture once, then cuts sprites that all share
 * that one image source. The folder route probes each picture and makes one whole-image sprite of
 * it. Both stop at the first fault, leave the reason in `error` and drop the half-filled atlas;
 * Load adds the logging for the JSON route.
 */
#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetPath.hpp"
#include "engine/assets/PackagedFile.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/log/Log.hpp"

namespace eng {

namespace {

// Demands exactly `n` finite numbers. On false, `out` may already be partly overwritten, so
// callers must give up instead of falling back to their defaults.
bool Floats(const nlohmann::json& v, size_t n, float* out) {
  if (!v.is_array() || v.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!ToFiniteFloat(v[i], out[i])) return false;
  }
  return true;
}

// Ignores case, so "Icon.PNG" counts. The lambda takes unsigned char because tolower is undefined
// for negative char values.
bool IsPictureFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg" || ext == ".png";
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& file, const std::string& name) {
  std::string error;
  auto atlas = LoadFile(file, name, error);
  if (!atlas) LogError("sprite atlas " + name + ": " + file.string() + ": " + error);
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFile(const std::filesystem::path& file, std::string name, std::string& error) {
  std::string text;
  // The comma operator sets `error` first and then yields the nullptr that is returned; the
  // returns below use the same form.
  if (!ReadWholeFile(file, text)) return error = "cannot read the file", nullptr;
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", nullptr;
  auto image = j.find("image");
  if (image == j.end() || !image->is_string()) return error = "needs \"image\": the picture file", nullptr;
  float ppu = Sprite::kDefaultPixelsPerUnit;
  if (auto p = j.find("pixelsPerUnit"); p != j.end()) {
    // The scale must be above zero because Sprite::worldSize divides by it.
    if (!ToFiniteFloat(*p, ppu) || !(ppu > 0)) return error = "\"pixelsPerUnit\" must be a positive number", nullptr;
  }
  // Checked before the join below, where an absolute path would replace the atlas's folder
  // altogether.
  if (!IsSafeAssetPath(image->get<std::string>()))
    return error = "\"image\" must be a relative path below the atlas's folder", nullptr;
  auto imageSource = std::make_shared<ImageSource>();
  std::filesystem::path imageFile = file.parent_path() / image->get<std::string>();
  if (!ImageSource::Probe(imageFile, *imageSource, error)) return error = imageFile.string() + ": " + error, nullptr;

  auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_object()) return error = "needs \"sprites\": an object of named regions", nullptr;
  auto atlas = std::make_shared<SpriteAtlas>(std::move(name));
  for (auto& [spriteName, desc] : sprites->items()) {
    std::string where = "sprite \"" + spriteName + "\": ";
    float rect[4], pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
    // The object test comes first because value() throws on other types. A missing "rect" becomes
    // a null, which Floats rejects as not an array.
    if (!desc.is_object() || !Floats(desc.value("rect", nlohmann::json()), 4, rect))
      return error = where + "needs \"rect\": [x, y, w, h]", nullptr;
    // The small slack absorbs float rounding at the far edges: in a picture 100 wide, x 90 with w
    // 10.0005 passes, while w 10.01 is refused.
    if (rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > imageSource->width + 1e-3f ||
        rect[1] + rect[3] > imageSource->height + 1e-3f)
      return error = where + "\"rect\" lies outside the picture", nullptr;
    if (desc.contains("pivot") && !Floats(desc["pivot"], 2, pivot)) return error = where + "\"pivot\" must be [x, y]", nullptr;
    if (desc.contains("border") && !Floats(desc["border"], 4, border))
      return error = where + "\"border\" must be [left, bottom, right, top]", nullptr;
    atlas->Add(std::make_shared<Sprite>(spriteName, imageSource, Rect{rect[0], rect[1], rect[2], rect[3]},
                                        Vec2{pivot[0], pivot[1]}, ppu,
                                        Sprite::Border{border[0], border[1], border[2], border[3]}));
  }
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFolder(const std::filesystem::path& dir, std::string name, std::string& error) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // If the folder cannot be opened, the iterator equals the end and the loop is skipped, so `ec`
  // is tested after it. Subfolders are not entered.
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && IsPictureFile(entry.path())) files.push_back(entry.path());
  if (ec) return error = "cannot list the folder", nullptr;
  // Directory order is unspecified; sorting makes the same folder report the same error each time.
  std::sort(files.begin(), files.end());
  auto atlas = std::make_shared<SpriteAtlas>(std::move(name));
  for (auto& f : files) {
    auto source = std::make_shared<ImageSource>();
    if (!ImageSource::Probe(f, *source, error)) return error = f.string() + ": " + error, nullptr;
    std::string stem = f.stem().string();
    // "play.png" beside "play.svg" gives the stem "play" twice, and Add would silently replace the
    // first.
    if (atlas->GetSprite(stem)) return error = "two pictures named \"" + stem + "\"", nullptr;
    atlas->Add(Sprite::Whole(stem, std::move(source)));
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
  std::string n = sprite->name();
  sprites_[std::move(n)] = std::move(sprite);
}

}  // namespace eng
