#pragma once
// Plugging physics into the engine. The App calls Install() once before it reads the project
// settings: it registers the physics components, the reader of the "physics" section of
// project.json and the per-step hook that runs Step().
namespace eng {
class Engine;
}

namespace eng::physics {

void Install();  // idempotent
// One physics step of the engine's two worlds (2D, then the small 3D one) with contact
// delivery; without an engine, the current one's (tests).
void Step(Engine& engine, float dt);
void Step(float dt);

}  // namespace eng::physics
