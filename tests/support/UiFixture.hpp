#pragma once
// A canvas with the four layers "Bottom", "Middle", "Top", "System" and an event system, for
// UI tests. Rects are given in canvas units from the top-left corner; the screen is the
// canvas's reference size unless a test changes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/UiRect.hpp"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A child of `parent` placed by its top-left corner and size.
  eng::SceneObject* Place(const std::string& name, eng::SceneObject* parent, eng::Rect r);
  template <class T>
  T* Add(const std::string& name, eng::SceneObject* parent, eng::Rect r) {
    return Place(name, parent, r)->AddComponent<T>();
  }
  eng::SceneObject* Layer(const std::string& name) const;
  // This frame's event pass, then the next frame of input begins.
  void Pass();

  eng::SceneObject* canvasObject = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::EventSystem* events = nullptr;
};

// Writes the pointer events it receives as "<kind>:<pointer id>"; by default press, release,
// click, enter and exit (no drags).
class PointerProbe : public eng::Component, public eng::PointerHandler {
 public:
  eng::PointerEventMask handled = eng::PointerEventKind::Down | eng::PointerEventKind::Up | eng::PointerEventKind::Click |
                                  eng::PointerEventKind::Enter | eng::PointerEventKind::Exit;
  std::vector<std::string> seen;
  eng::PointerEventMask HandledPointerEvents() const override { return handled; }
  void Deliver(eng::PointerEventKind kind, eng::PointerEventData& data) override;
  std::string Joined() const;  // "down:0 up:0 click:0"
};
