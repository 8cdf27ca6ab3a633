#pragma once
// A virtual X server for tests that open a real window. Xvfb picks a free display itself and
// names it once it takes connections, so parallel tests never meet and nothing waits a fixed
// time. Every wait here polls until a deadline.
#include <chrono>
#include <string>
#include <thread>

#include "support/TempDir.hpp"

bool HaveTool(const char* name);
// std::system for a command line built by the test; its exit status.
int Shell(const std::string& command);

// Polls `done` every 50 ms until it holds or `limit` has passed; whether it held.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class VirtualScreen {
 public:
  // `screen` as Xvfb takes it: "1280x720x24". up() says whether the server answered in time.
  explicit VirtualScreen(const std::string& screen);
  ~VirtualScreen();  // stops the server and what Background started
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  bool up() const { return !display_.empty(); }
  // "DISPLAY=:N SDL_AUDIODRIVER=dummy ", to put before a command.
  std::string Env() const;
  // Runs `command` on this display and waits for it; its exit status.
  int Run(const std::string& command) const;
  // Starts `command` on this display in the background; it is stopped with the screen, or by Stop.
  void Background(const std::string& command);
  void Stop();
  // Whether a window named `name` is mapped, polled until `limit` (needs xdotool).
  bool WaitForWindow(const std::string& name, std::chrono::milliseconds limit) const;

  TempDir dir;  // the server's files and the test's own

 private:
  void Kill(const char* pidFile) const;
  std::string display_;  // ":N", empty while not up
  bool background_ = false;
};
