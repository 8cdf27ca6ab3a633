/*
 * Gives a test a fresh world holding a canvas, four stretched layers and an event system, and
 * empties it again afterwards. A test puts controls on a layer, feeds input and runs Pass; probes
 * among the controls then hold what reached them, in order.
 */
#include "support/UiFixture.hpp"

#include "engine/time/Time.hpp"
#include "engine/ui/UiModule.hpp"
#include "engine/ui/UiScreen.hpp"
#include "engine/ui/UiScripting.hpp"

using namespace eng;

void UiFixture::SetUp() {
  ui::Install();
  Input::Reset();
  UiScripting::Reset();
  Time::Reset();
  UiScreen::SetSize({1920, 1080});
  canvasObject = World::Get().CreateObject("Canvas");
  canvas = canvasObject->AddComponent<Canvas>();
  for (const char* layer : {"Bottom", "Middle", "Top", "System"})
    World::Get().CreateObject(layer, &canvasObject->transform())->AddComponent<UiRect>()->Stretch();
  events = World::Get().CreateObject("EventSystem")->AddComponent<EventSystem>();
}

void UiFixture::TearDown() {
  World::Get().Clear();
  Input::Reset();
  UiScripting::Reset();
}

SceneObject* UiFixture::Place(const std::string& name, SceneObject* parent, Rect r) {
  SceneObject* obj = World::Get().CreateObject(name, &parent->transform());
  UiRect* rect = obj->AddComponent<UiRect>();
  // Anchors and pivot share one corner, so the position is an offset from the parent's corner and
  // the size stays fixed when the parent grows.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->anchoredPosition = {r.x, r.y};
  rect->size = {r.w, r.h};
  return obj;
}

SceneObject* UiFixture::Layer(const std::string& name) const { return &canvasObject->transform().Find(name)->object(); }

void UiFixture::Pass() {
  ui::RunEventPass();
  Input::BeginFrame();
}

void PointerProbe::Deliver(PointerEventKind kind, PointerEventData& data) {
  // Indexed by the kind's numeric value, so the order must match PointerEventKind's.
  static const char* names[] = {"down", "up", "click", "enter", "exit", "beginDrag", "drag", "endDrag"};
  seen.push_back(std::string(names[static_cast<int>(kind)]) + ":" + std::to_string(data.pointerId));
}

std::string PointerProbe::Joined() const {
  std::string out;
  for (auto& s : seen) out += (out.empty() ? "" : " ") + s;
  return out;
}
