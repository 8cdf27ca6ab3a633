#pragma once
// A sprite atlas as the asset system sees it: sprites looked up by name. The render module
// derives its atlas from SpriteLookup<Sprite> and registers the loader for the asset type
// SpriteLookup<Sprite> (e.g. under the name "SpriteAtlas"); code that only needs the lookup
// (AdrResMgr::GetSpriteAsync) loads that type by address and never sees the concrete class.
// Templated on the sprite class so this folder need not know the render module.
#include <memory>
#include <string_view>

namespace eng {

template <class SpriteT>
class SpriteLookup {
 public:
  // Shared: the atlas belongs to the asset cache and to whoever holds it.
  virtual ~SpriteLookup() = default;
  // The sprite called `name`; nullptr when the atlas has none.
  virtual std::shared_ptr<SpriteT> GetSprite(std::string_view name) const = 0;
};

}  // namespace eng
