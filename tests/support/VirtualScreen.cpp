/*
 * Runs shell commands against a private Xvfb server. The constructor starts the server and polls a
 * file for its display number; Env turns that number into the prefix that Run and Background put
 * before a command. Process ids are kept in files in dir, which Kill reads back to stop what was
 * started.
 */
#include "support/VirtualScreen.hpp"

#include <cstdlib>

bool HaveTool(const char* name) { return Shell(std::string("command -v ").append(name).append(" >/dev/null 2>&1")) == 0; }

int Shell(const std::string& command) { return std::system(command.c_str()); }

VirtualScreen::VirtualScreen(const std::string& screen) {
  // -displayfd: Xvfb chooses a free display and writes its number once it listens.
  const std::string start = "Xvfb -displayfd 3 -screen 0 " + screen + " 3>" + (dir / "display").string() +
                            " >/dev/null 2>&1 & echo $! > " + (dir / "xvfb.pid").string();
  if (Shell(start) != 0) return;
  std::string number;
  WaitFor(
      [&] {
        auto text = dir.Read("display");
        // The number counts once its newline is there: a read between writes could give 1 for 12.
        if (!text || text->find('\n') == std::string::npos) return false;
        number = text->substr(0, text->find('\n'));
        return true;
      },
      std::chrono::seconds(30));
  if (!number.empty()) display_ = ":" + number;
}

// The program goes before the server it draws on. dir outlives this body, so the pid files can
// still be read.
VirtualScreen::~VirtualScreen() {
  Stop();
  Kill("xvfb.pid");
}

std::string VirtualScreen::Env() const { return "DISPLAY=" + display_ + " SDL_AUDIODRIVER=dummy "; }

int VirtualScreen::Run(const std::string& command) const { return Shell(Env() + command); }

void VirtualScreen::Background(const std::string& command) {
  background_ = Shell(Env() + command + " & echo $! > " + (dir / "background.pid").string()) == 0;
}

void VirtualScreen::Stop() {
  if (background_) Kill("background.pid");
  background_ = false;
}

bool VirtualScreen::WaitForWindow(const std::string& name, std::chrono::milliseconds limit) const {
  return WaitFor([&] { return Run("xdotool search --onlyvisible --name " + name + " >/dev/null 2>&1") == 0; }, limit);
}

void VirtualScreen::Kill(const char* pidFile) const {
  if (dir.Exists(pidFile)) Shell("kill $(cat " + (dir / pidFile).string() + ") 2>/dev/null");
}
