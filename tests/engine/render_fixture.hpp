/*
 * Gives each test a freshly started renderer, empty picture caches and its own assets folder, then
 * undoes all of that afterwards. The renderer, world and caches are process-wide singletons, so
 * state left in them would reach the next test. Tests write pictures with Resource, build objects
 * in the world, and read results through Pixel, which renders first. Frame advances time and the
 * world but does not render, while Pixel renders without calling the world's steps, so a test
 * controls the two separately.
 */
#pragma once
// A headless renderer (320x180 output, camera at the origin showing 10 world units of
// height: 18 pixels per unit) over a temporary assets folder, for render and text tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Folders.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/time/Time.hpp"
#include "support/TempDir.hpp"

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  void SetUp() override {
    eng::folders::SetAssetsFolder(dir / "assets");
    // The caches outlive a test. Without clearing them, a name such as Test/red could still give
    // the picture loaded from an earlier test's folder.
    eng::SpriteCache::Get().Clear();
    eng::TextureCache::Get().Clear();
    Start(1);
  }
  void TearDown() override {
    // Overlay callbacks may hold references to locals of the test body, which has ended by now, so
    // they must go before anything renders again. An id the test removed itself can still be in
    // this list.
    for (int id : overlays) eng::RenderSystem::Get().RemoveOverlay(id);
    eng::DebugDraw::SetEnabled(false);
    eng::World::Get().Clear();
    eng::RenderSystem::Get().Shutdown();
    SDL_TLSCleanup();  // SDL keeps its error text per thread until SDL_Quit
  }

  // Can be called again inside a test to restart at another density; the existing camera is then
  // kept. A failed assertion returns only from this method, so a test body calling it would carry
  // on.
  void Start(float density) {
    eng::RenderSystem::Get().Shutdown();
    eng::RenderConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
    config.pixelDensity = density;
    std::string error;
    ASSERT_TRUE(eng::RenderSystem::Get().Init(config, error)) << error;
    if (!camera) {
      cameraObject = eng::World::Get().CreateObject("Main Camera");
      camera = cameraObject->AddComponent<eng::Camera>();
      camera->backgroundColor = eng::Color::Black();
    }
  }

  // An overlay removed when the test ends.
  int Overlay(int order, eng::RenderSystem::Overlay draw) {
    int id = eng::RenderSystem::Get().AddOverlay(order, std::move(draw));
    overlays.push_back(id);
    return id;
  }

  // A file below the resources folder.
  void Resource(const std::string& path, const std::string& text) { dir.Write("assets/resources/" + path, text); }
  // The fill reaches every edge of the picture, so a sample well inside the drawn sprite reads
  // exactly that colour.
  static std::string Square(const std::string& fill, int side = 100) {
    std::string s = std::to_string(side);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s + "'><rect width='" + s + "' height='" + s +
           "' fill='" + fill + "'/></svg>";
  }

  // The order matters: time moves first so that the steps see the new delta, and starts run before
  // the frame step so that new components are ready for it.
  void Frame(float dt = 1.0f / 60) {
    eng::Time::BeginFrame(dt);
    eng::World& w = eng::World::Get();
    w.RunStarts();
    w.RunFrame();
    w.RunRoutines();
    w.RunAfterFrame();
    w.EndFrame();
  }
  // Renders a frame and reads one output pixel.
  eng::Color Pixel(int x, int y) {
    eng::RenderSystem::Get().Render();
    return eng::RenderSystem::Get().ReadPixel(x, y);
  }
  // Fractions are cut off, not rounded. With the camera at the origin, {0, 2} lies 36 px above the
  // centre, at (160, 54).
  eng::Color PixelAt(eng::Vec2 world) {
    eng::Vec2 s = camera->WorldToScreen(world);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  TempDir dir;
  eng::log::Capture log;
  eng::SceneObject* cameraObject = nullptr;
  eng::Camera* camera = nullptr;
  std::vector<int> overlays;
};

// Compares each channel, alpha included, in both directions. The default tolerance is about 7
// steps of 255, so a blend that reads 128/255 still matches 0.5.
inline ::testing::AssertionResult SameColor(eng::Color got, eng::Color want, float tolerance = 0.03f) {
  auto off = [&](float a, float b) { return a - b > tolerance || b - a > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") want ("
                                         << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
  return ::testing::AssertionSuccess();
}

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kBlue{0, 0, 1, 1};
constexpr eng::Color kBlack{0, 0, 0, 1};
