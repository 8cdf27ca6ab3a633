/*
 * Keeps a list of the enabled cameras and picks from it the one that shows the world. Enabling
 * appends a camera, while disabling or destroying it takes it out, so Main never meets a dead
 * pointer. view() is built afresh on each call from the current position, size and output.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

URGE_COMPONENT(Camera)
    .Field("orthographicSize", &Camera::orthographicSize)
    .Field("backgroundColor", &Camera::backgroundColor)
    .Field("priority", &Camera::priority);

namespace {
std::vector<Camera*>& live() {
  static std::vector<Camera*> l;
  return l;
}
void Forget(Camera* c) {
  auto& l = live();
  l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

Camera::~Camera() { Forget(this); }

void Camera::OnEnabled() {
  // Removing first keeps a camera from being listed twice and puts it last among equals.
  Forget(this);
  live().push_back(this);
}

void Camera::OnDisabled() { Forget(this); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  // Only a strictly higher priority replaces `best`, so the earliest in the list wins a tie.
  for (Camera* c : live())
    if (!best || c->priority > best->priority) best = c;
  return best;
}

View Camera::view() const {
  View v;
  v.center = transform().position().xy();
  v.orthographicSize = orthographicSize;
  v.output = RenderSystem::Get().outputSize();
  return v;
}

}  // namespace eng
