/*
 * Spawns particles, moves them and draws them as tinted quads. Play seeds the random stream,
 * resets the counters and emits the burst; each frame Simulate ages and moves the live particles,
 * removes the expired ones and calls Emit for the whole particles that `rate` has earned. Draw
 * only reads the particles, so skipping it does not alter the simulation. A changed sprite path is
 * picked up by the next Draw that has live particles.
 */
#include "engine/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/RasterLevel.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/time/Random.hpp"
#include "engine/time/Time.hpp"

namespace eng {

// sortingLayer and sortingOrder come from Drawable, so their member pointers have type int
// Drawable::*, unlike the emitter's own fields.
URGE_COMPONENT(ParticleEmitter)
    .Field("playOnStart", &ParticleEmitter::playOnStart)
    .Field("duration", &ParticleEmitter::duration)
    .Field("rate", &ParticleEmitter::rate)
    .Field("burst", &ParticleEmitter::burst)
    .Field("lifetime", &ParticleEmitter::lifetime)
    .Field("speed", &ParticleEmitter::speed)
    .Field("speedJitter", &ParticleEmitter::speedJitter)
    .Field("direction", &ParticleEmitter::direction)
    .Field("spread", &ParticleEmitter::spread)
    .Field("radius", &ParticleEmitter::radius)
    .Field("gravity", &ParticleEmitter::gravity)
    .Field("startColor", &ParticleEmitter::startColor)
    .Field("endColor", &ParticleEmitter::endColor)
    .Field("startSize", &ParticleEmitter::startSize)
    .Field("endSize", &ParticleEmitter::endSize)
    .Field("sprite", &ParticleEmitter::sprite)
    .Field("maxParticles", &ParticleEmitter::maxParticles)
    .Field("seed", &ParticleEmitter::seed)
    .Field("sortingLayer", &ParticleEmitter::sortingLayer)
    .Field("sortingOrder", &ParticleEmitter::sortingOrder);

float ParticleEmitter::NextUnit() {
  // xorshift32: the emitter's own stream, so particles do not shift the game's random draws.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
  // rounds up to 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleEmitter::Play() {
  // A fixed seed repeats the same particles on each Play; seed 0 takes one draw from the game's
  // Random.
  uint32_t s = seed != 0 ? static_cast<uint32_t>(seed) : static_cast<uint32_t>(Random::Range(1, INT_MAX));
  // Xorshift never leaves zero, so the state must not start there.
  rng_ = s ? s : 1;
  playing_ = true;
  playTime_ = 0;
  owed_ = 0;
  if (burst > 0) Emit(burst);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  int cap = std::max(0, maxParticles);
  if (particles_.capacity() < static_cast<size_t>(cap)) particles_.reserve(cap);
  Vec2 origin = transform().position().xy();
  // Particles beyond the cap are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
    // Direction 90 with spread 30 gives angles from 75 up to just under 105 degrees.
    float angle = (direction + (NextUnit() - 0.5f) * spread) * kDegToRad;
    float v = speed * (1 - Clamp01(speedJitter) * NextUnit());
    Vec2 at = origin;
    if (radius > 0) {
      // The square root spreads the starts evenly over the disc's area; a plain draw would crowd
      // the centre. A draw of 0.25 lands at half the radius.
      float a = NextUnit() * 6.28318531f, r = radius * std::sqrt(NextUnit());
      at += Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    // The minimum life keeps Draw's age / life from dividing by zero.
    particles_.push_back({at, {std::cos(angle) * v, std::sin(angle) * v}, 0, std::max(lifetime, 1e-3f)});
  }
}

void ParticleEmitter::RefreshSprite() {
  if (sprite == loadedSprite_) return;
  // Remembered before loading, so a path that fails is not tried again on every Draw.
  loadedSprite_ = sprite;
  spriteAsset_ = sprite.empty() ? nullptr : SpriteCache::Get().Load(sprite);
  if (!sprite.empty() && !spriteAsset_) spriteAsset_ = SpriteCache::Get().Fallback();
  // INT_MIN marks that no level is chosen yet, so Draw picks one afresh for the new sprite.
  level_ = INT_MIN;
}

void ParticleEmitter::OnStart() {
  RefreshSprite();
  if (playOnStart) Play();
}

void ParticleEmitter::OnFrame() { Simulate(Time::deltaTime()); }

void ParticleEmitter::OnDestroyed() { spriteAsset_.reset(); }

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already moves a particle in the same step.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before Emit runs, which frees their places under the cap.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!playing_) return;
  float emitTime = dt;
  // With duration 1, playTime_ 0.95 and dt 0.1, only 0.05 seconds still emit.
  if (duration > 0 && playTime_ + dt > duration) emitTime = std::max(0.0f, duration - playTime_);
  playTime_ += dt;
  owed_ += rate * emitTime;
  int n = static_cast<int>(owed_ + 1e-4f);  // 0.6 + ... + 0.6 must reach 6
  // May leave a tiny negative rest after the rounding above, which keeps the long-run count right.
  owed_ -= static_cast<float>(n);
  if (n > 0) Emit(n);
  if (duration > 0 && playTime_ >= duration) playing_ = false;
}

void ParticleEmitter::Draw(RenderContext& ctx) {
  if (particles_.empty()) return;
  Texture* tex = &ctx.Circle();
  SDL_FRect src{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  const View& view = ctx.view();
  float k = view.pixelsPerUnit();
  RefreshSprite();
  if (spriteAsset_) {
    // One raster for all particles: the largest size they reach.
    float px = std::max(startSize, endSize) * k / std::max(spriteAsset_->region().w, 1e-3f);
    // Once a level is in use, it takes part in the next choice.
    level_ = level_ == INT_MIN ? RasterLevelFor(px) : RasterLevelKeep(level_, px);
    ctx.BeforeRaster(*spriteAsset_, level_);
    tex = &spriteAsset_->TextureAt(level_, src);
  }
  Vec2 out = view.output;
  ctx.SetShownCopies(false);  // every particle changes size and colour each frame
  for (const Particle& p : particles_) {
    // Stays below 1 because Simulate removes particles whose age has reached their life.
    float t = p.age / p.life;
    float size = Lerp(startSize, endSize, t) * k;
    Vec2 s = view.WorldToScreen(p.position);
    // Tests the full size although the quad reaches only half of it from the centre, so culling
    // errs towards drawing.
    if (s.x + size < 0 || s.y + size < 0 || s.x - size > out.x || s.y - size > out.y) continue;
    Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
            Lerp(startColor.a, endColor.a, t)};
    ctx.DrawTexture(*tex, &src, {s.x - size * 0.5f, s.y - size * 0.5f, size, size}, c);
  }
  // Set back for whatever is drawn next with this context.
  ctx.SetShownCopies(true);
}

}  // namespace eng
