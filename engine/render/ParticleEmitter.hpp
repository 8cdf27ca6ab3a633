#pragma once
// A small particle emitter: particles leave the object's position (or a disc around it) in a
// cone, fall with gravity and fade from the start to the end colour and size. They live in
// the world, so a moving emitter leaves a trail. Simulated in the frame update with game
// time, so runs are the same whether or not frames are rendered.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"

namespace eng {

class Sprite;

class ParticleEmitter : public Component, public Drawable {
 public:
  bool playOnStart = true;
  float duration = 0;     // seconds of emission per Play; 0: until Stop
  float rate = 10;        // particles per second while playing
  int burst = 0;          // particles emitted at once by Play
  float lifetime = 1;     // seconds
  float speed = 2;        // world units per second
  float speedJitter = 0;  // 0..1: speeds spread down to speed * (1 - jitter)
  float direction = 90;   // degrees, 0 = +x, 90 = up
  float spread = 30;      // degrees, width of the cone
  float radius = 0;       // particles start within this distance of the object
  Vec2 gravity{0, 0};     // world units per second squared
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f;  // world units across
  float endSize = 0.1f;
  std::string sprite;  // path; empty: a soft disc
  int maxParticles = 100;
  int seed = 0;  // 0: drawn from eng::Random by each Play

  // Starts emitting (again) from its seed, with the burst at once.
  void Play();
  void Stop();   // no new particles; the live ones run out
  void Clear();  // removes the live particles
  // `count` particles now, at most up to maxParticles live ones.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  struct Particle {
    Vec2 position, velocity;
    float age, life;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void Draw(RenderContext& ctx) override;

  // Advances the simulation by `dt` seconds (the frame update calls it with the frame time).
  void Simulate(float dt);

 private:
  float NextUnit();  // [0, 1)
  void RefreshSprite();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float owed_ = 0;  // fraction of a particle carried to the next frame
  uint32_t rng_ = 0x9E3779B9u;
  std::shared_ptr<Sprite> spriteAsset_;
  std::string loadedSprite_;
  int level_ = INT_MIN;
};

}  // namespace eng
