/*
 * Runs the real App against a temporary data folder and log file: the constructor fills the
 * configuration, a test may still change it or store files, and Start then builds the App that
 * Frames steps.
 */
#include "support/HeadlessApp.hpp"

#include <gtest/gtest.h>

HeadlessApp::HeadlessApp() {
  config_.headless = true;
  config_.assetsDir = URGECAT_SOURCE_ASSETS;
  config_.dataDir = (dir_ / "data").string();
  config_.logFile = (dir_ / "test.log").string();
  config_.fps = 60;
  std::filesystem::create_directories(dir_ / "data");
}

HeadlessApp::~HeadlessApp() = default;

void HeadlessApp::Stored(const std::filesystem::path& name, std::string_view text) const {
  dir_.Write(std::filesystem::path("data") / name, text);
}

void HeadlessApp::Start() {
  app_ = std::make_unique<eng::App>(config_);
  std::string error;
  ASSERT_TRUE(app_->Init(error)) << error;
}

int HeadlessApp::Frames(int frames) {
  int run = 0;
  while (run < frames) {
    // Counted before the step, so the frame in which the app quits is included.
    ++run;
    if (!app_->Step()) break;
  }
  return run;
}
