#pragma once
// Loads assets by address from the engine's catalogue, always in the background, and hands
// the result to a callback. Every call starts its own request; nothing is cached here.
#include <memory>
#include <string>

#include "engine/assets/AssetRequest.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/SpriteLookup.hpp"
#include "engine/log/Log.hpp"
#include "framework/events/Action.hpp"
#include "framework/singleton/BaseManager.hpp"

namespace eng {
class Sprite;
}

class AdrResMgr : public BaseManager<AdrResMgr> {
  friend class BaseManager<AdrResMgr>;

 public:
  // `action` runs only when the load succeeded; a failure is logged and nothing is called.
  template <class T>
  void LoadResAsync(const std::string& name, Action<std::shared_ptr<T>> action) {
    std::shared_ptr<eng::AssetRequest> request = eng::Assets::LoadAddressAsync<T>(name);
    request->OnCompleted([name, action = std::move(action)](const eng::AssetRequest& done) {
      if (!done.succeeded()) {
        eng::LogError("资源" + name + "加载失败");
        return;
      }
      action(done.Get<T>());
    });
  }

  // A sprite by its own address, or, with `spriteAtlas` given, the sprite of that name in the
  // atlas at that address (nullptr when the atlas has no such sprite). The sprite class is a
  // parameter only so that this needs no render headers; the game uses the default.
  template <class SpriteT = eng::Sprite>
  void GetSpriteAsync(const std::string& spriteName, Action<std::shared_ptr<SpriteT>> callback,
                      const std::string& spriteAtlas = "") {
    if (spriteAtlas.empty()) {
      LoadResAsync<SpriteT>(spriteName, std::move(callback));
      return;
    }
    LoadResAsync<eng::SpriteLookup<SpriteT>>(
        spriteAtlas, [spriteName, callback = std::move(callback)](std::shared_ptr<eng::SpriteLookup<SpriteT>> atlas) {
          callback(atlas->GetSprite(spriteName));
        });
  }

 private:
  AdrResMgr() = default;
};
