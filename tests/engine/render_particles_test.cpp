// The particle emitter: bursts, steady rates, lifetimes, gravity, repeatable runs, drawing.
#include "engine/render/ParticleEmitter.hpp"
#include "engine/time/Random.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Drives emitters by hand with fixed time steps, so particle counts, positions and colours can be
// worked out beforehand. Emitter turns off the automatic start, which leaves each test to set its
// fields, call Play and then step with Simulate. Rendering through Pixel does not call Simulate,
// so reading colours leaves the steps under the test's control. The last test turns the automatic
// start back on and goes through the world's frame instead.
class ParticleTest : public RenderFixture {
 protected:
  ParticleEmitter* Emitter(Vec3 at = {}) {
    SceneObject* o = World::Get().CreateObject("sparks");
    o->transform().setPosition(at);
    auto* e = o->AddComponent<ParticleEmitter>();
    e->playOnStart = false;
    return e;
  }
};

TEST_F(ParticleTest, BurstRateAndLifetime) {
  ParticleEmitter* e = Emitter();
  e->rate = 30;
  e->burst = 5;
  e->lifetime = 0.5f;
  Frame();  // not playing yet
  EXPECT_EQ(e->particleCount(), 0);
  e->Play();
  EXPECT_EQ(e->particleCount(), 5);
  for (int i = 0; i < 10; ++i) e->Simulate(0.02f);  // 0.2 s at 30/s
  EXPECT_EQ(e->particleCount(), 5 + 6);
  e->Stop();
  // Stop ends emission but living particles keep ageing. The burst is now 0.51 s old, past its 0.5
  // s; the oldest later one, born after about 0.03 s, is still under 0.48 s.
  e->Simulate(0.31f);  // the burst has run out, the later ones have not
  EXPECT_EQ(e->particleCount(), 6);
  e->Simulate(0.5f);
  EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleTest, DurationEndsEmissionAndCapHolds) {
  ParticleEmitter* e = Emitter();
  e->rate = 100;
  e->duration = 0.1f;
  e->lifetime = 10;
  e->maxParticles = 1000;
  e->Play();
  // Emission lasts for the first 0.1 s, giving 100 * 0.1 = 10 particles; the other ten steps add
  // none.
  for (int i = 0; i < 20; ++i) e->Simulate(0.01f);
  EXPECT_FALSE(e->isPlaying());
  EXPECT_EQ(e->particleCount(), 10);
  e->maxParticles = 12;
  e->Play();
  // Asks for far more than the cap leaves room for, and the count stops at 12.
  e->Emit(50);
  EXPECT_EQ(e->particleCount(), 12);
}

TEST_F(ParticleTest, RunsRepeatForTheSameSeed) {
  // Each call makes a new emitter, so equal results come from the seed and not from shared state.
  // Positions are compared exactly.
  auto positions = [&](int seed) {
    ParticleEmitter* e = Emitter();
    e->seed = seed;
    e->spread = 180;
    e->speedJitter = 0.5f;
    e->radius = 1;
    e->burst = 20;
    e->Play();
    e->Simulate(0.5f);
    std::vector<Vec2> out;
    for (auto& p : e->particles()) out.push_back(p.position);
    return out;
  };
  EXPECT_EQ(positions(3), positions(3));
  EXPECT_NE(positions(3), positions(4));
  // Unseeded emitters take their stream from the game's random numbers.
  Random::Seed(11);
  auto first = positions(0);
  // Seed 0 draws from the shared stream, which the run before has advanced; it must be reset to
  // repeat.
  Random::Seed(11);
  EXPECT_EQ(positions(0), first);
}

TEST_F(ParticleTest, ParticlesFlyInTheirConeAndFall) {
  ParticleEmitter* e = Emitter({2, 3, 0});
  e->speed = 4;
  e->direction = 0;
  e->spread = 0;
  e->burst = 1;
  e->lifetime = 5;
  e->gravity = {0, -10};
  e->Play();
  // Each step updates the velocity before moving. Moving first would give a fall of 4.5, and the
  // exact curve 5.
  for (int i = 0; i < 10; ++i) e->Simulate(0.1f);
  const auto& p = e->particles().at(0);
  EXPECT_NEAR(p.position.x, 2 + 4, 1e-4);
  EXPECT_NEAR(p.position.y, 3 - 5.5f, 1e-4);  // stepwise fall: 10 * 0.01 * (1 + ... + 10)
}

TEST_F(ParticleTest, DrawnAsDiscsFadingToTheEndColour) {
  ParticleEmitter* e = Emitter();
  e->speed = 0;
  e->rate = 0;
  e->burst = 1;
  e->lifetime = 2;
  e->startSize = e->endSize = 2;  // 36 px across
  e->startColor = {1, 1, 1, 1};
  e->endColor = {1, 0, 0, 1};
  e->Play();
  EXPECT_TRUE(SameColor(Pixel(160, 90), {1, 1, 1, 1}));
  EXPECT_TRUE(SameColor(Pixel(160 + 25, 90), kBlack));
  // One of two seconds is half the lifetime, so green and blue drop from 1 to 0.5.
  e->Simulate(1);
  EXPECT_TRUE(SameColor(Pixel(160, 90), {1, 0.5f, 0.5f, 1}));
}

TEST_F(ParticleTest, PlaysOnStartWhenAsked) {
  ParticleEmitter* e = Emitter();
  // Must be set before the first Frame, whose start step reads it. With rate 0 the count stays at
  // the burst.
  e->playOnStart = true;
  e->rate = 0;
  e->burst = 3;
  Frame();
  EXPECT_TRUE(e->isPlaying());
  EXPECT_EQ(e->particleCount(), 3);
}

}  // namespace
