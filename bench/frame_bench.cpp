// One headless frame of a scene with 1,000 objects, each with a component that works every
// frame and every physics step.
#include <benchmark/benchmark.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"

namespace {

// Times the frame sequence of a scene by driving World by hand, with Spinner giving its object a
// rotation each frame and a small move in each physics step. The benchmark feeds a fixed 1/120 s
// into Time, then runs starts, the due physics steps, starts again, frame work, routines,
// after-frame work and the end of the frame. World is a shared singleton, so the benchmark clears
// it before and after.
class Spinner : public eng::Component {
 public:
  float angle = 0;
  void OnFrame() override {
    angle += 90 * eng::Time::deltaTime();
    transform().setLocalRotation(angle);
  }
  void OnPhysicsStep() override { transform().Translate({0.001f, 0, 0}); }
};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
  auto& world = eng::World::Get();
  world.Clear();
  for (int i = 0; i < 1000; ++i) {
    eng::SceneObject* parent = world.CreateObject("obj" + std::to_string(i));
    parent->AddComponent<Spinner>();
    // Adds 250 children to the 1,000 roots, so 1,250 Spinners run in all.
    if (i % 4 == 0) world.CreateObject("child", &parent->transform())->AddComponent<Spinner>();
  }
  float accumulator = 0;
  for (auto _ : state) {
    eng::Time::BeginFrame(1.0f / 120);
    world.RunStarts();
    accumulator += eng::Time::deltaTime();
    // The remainder stays in the accumulator, so physics keeps pace with frame time whatever the
    // ratio of the two steps.
    while (accumulator >= eng::Time::kPhysicsStep) {
      accumulator -= eng::Time::kPhysicsStep;
      world.RunPhysicsStep();
    }
    world.RunStarts();
    world.RunFrame();
    world.RunRoutines();
    world.RunAfterFrame();
    world.EndFrame();
  }
  state.counters["objects"] = static_cast<double>(world.objectCount());
  world.Clear();
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
