#include "engine/render/Texture.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/RenderSystem.hpp"

namespace eng {

namespace {
std::vector<Texture*>& live() {
  static std::vector<Texture*> l;
  return l;
}
}  // namespace

Texture::Texture(SurfacePtr pixels, Source reload, bool smooth)
    : pending_(std::move(pixels)), reload_(std::move(reload)), smooth_(smooth) {
  if (pending_) {
    width_ = pending_->w;
    height_ = pending_->h;
  }
  live().push_back(this);
}

Texture::~Texture() {
  auto& l = live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

SDL_Texture* Texture::Get() {
  RenderSystem& rs = RenderSystem::Get();
  SDL_Renderer* r = rs.sdl();
  if (!r) return nullptr;
  if (device_ && generation_ == rs.generation()) return device_.get();
  device_.reset();
  if (!pending_ && reload_) pending_ = reload_();
  if (!pending_) return nullptr;
  device_.reset(SDL_CreateTextureFromSurface(r, pending_.get()));
  if (!device_) return nullptr;
  width_ = pending_->w;
  height_ = pending_->h;
  // A texture that can be rebuilt keeps no CPU copy; one without a source keeps its pixels
  // for the next renderer.
  if (reload_) pending_.reset();
  generation_ = rs.generation();
  SDL_SetTextureBlendMode(device_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(device_.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return device_.get();
}

void Texture::ReleaseDevice() { device_.reset(); }

void Texture::ReleaseAllDevice() {
  for (Texture* t : live()) t->ReleaseDevice();
}

int Texture::liveCount() { return static_cast<int>(live().size()); }

}  // namespace eng
