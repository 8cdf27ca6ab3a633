#pragma once
// A headless game run for tests: the shipped assets, a temporary data folder, a log capture
// and the App, stepped frame by frame.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/App.hpp"
#include "engine/log/Log.hpp"
#include "support/TempDir.hpp"

class HeadlessApp {
 public:
  HeadlessApp();
  ~HeadlessApp();

  // Files put into the data folder before Start (e.g. a saved PlayerData.json).
  void Stored(const std::filesystem::path& name, std::string_view text) const;
  std::filesystem::path DataFolder() const { return dir_ / "data"; }
  eng::AppConfig& Config() { return config_; }

  // Initialises the App; fails the calling test when it cannot start.
  void Start();
  // Runs `frames` frames (stops early when the app quits); returns the frames run.
  int Frames(int frames);
  // Runs until `done` or `maxFrames`; true when `done` became true.
  template <class Pred>
  bool RunUntil(Pred done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (!app_->Step()) return done();
    }
    return done();
  }

  eng::App& App() { return *app_; }
  const eng::log::Capture& Log() const { return capture_; }

 private:
  TempDir dir_;
  eng::AppConfig config_;
  eng::log::Capture capture_;
  std::unique_ptr<eng::App> app_;
};
