/*
 * Tests world points against a snapshot of the camera view and the control rectangles, so a
 * limited sight needs Look before Sees in each frame or it answers from old data.
 */
#include "Sight.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiComponent.hpp"

namespace {

const char* const kControls[] = {"btnLeft", "btnRight", "btnJump", "btnSp", "btnFinal", "btnTemp", "btnReStart"};

bool Inside(const eng::Rect& r, eng::Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

}  // namespace

void Sight::Look() {
  if (!limited_) return;
  covered_.clear();
  const eng::Camera* camera = eng::Camera::Main();
  // Without a main camera a limited sight sees nothing until a later Look finds one.
  looking_ = camera != nullptr;
  if (!looking_) return;
  view_ = camera->view();
  shown_ = view_.WorldRect();
  for (const char* name : kControls) {
    eng::SceneObject* control = eng::World::Get().Find(name);
    if (!control || !control->activeInHierarchy()) continue;
    if (const auto* ui = control->GetComponent<eng::UiComponent>()) covered_.push_back(ui->screenRect());
  }
}

bool Sight::Sees(eng::Vec2 world) const {
  if (!limited_) return true;
  if (!looking_ || !Inside(shown_, world)) return false;
  // The covered rectangles are in screen pixels, so the point is converted before it is compared.
  eng::Vec2 screen = view_.WorldToScreen(world);
  for (const eng::Rect& r : covered_)
    if (Inside(r, screen)) return false;
  return true;
}
