// Game controllers through SDL's virtual joystick: plugged in and out while running, buttons
// and the stick as pad keys, and what a recording keeps of them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "support/TempDir.hpp"

using namespace eng;

namespace {

// Feeds a virtual pad through the same event handler a real one would use. A test sets the pad's
// state, calls Poll() with a frame number, then reads Input; the recorder listens from SetUp to
// TearDown.
class Gamepads : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    ASSERT_TRUE(gamepads::Open()) << SDL_GetError();
    SetActiveRecorder(&recorder);
  }
  void TearDown() override {
    // Detached first, because the recorder is a member and is destroyed soon after this.
    SetActiveRecorder(nullptr);
    // Still open only when a test stopped before Unplug(), which sets the pointer to null so that
    // the joystick is not closed twice.
    if (joystick) SDL_JoystickClose(joystick);
    gamepads::Close();
  }
  // A pad plugged in: SDL's virtual joystick with a game controller's buttons and axes.
  int PlugIn() {
    int index =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    // A handle of the test's own, needed to set buttons and axes. The index is returned because
    // detaching goes by index, not by handle.
    joystick = SDL_JoystickOpen(index);
    return index;
  }
  void Unplug(int index) {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(index);
  }
  // One frame's events, as the window's event loop hands them over.
  void Poll(long frame) {
    // The frame begins before the events are handled; the other way round, presses and releases
    // from this poll would no longer be new when the test looks. SDL_JoystickUpdate then turns the
    // virtual state into events for the loop.
    Input::BeginFrame();
    SDL_JoystickUpdate();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) gamepads::HandleEvent(ev, frame);
  }
  // Goes through a real save and reads the file back, one string per line. A missing file gives an
  // empty list, which fails the comparison.
  std::vector<std::string> Recorded() {
    TempDir dir;
    std::string err;
    EXPECT_TRUE(recorder.Save((dir / "pad.jsonl").string(), err)) << err;
    std::istringstream in(dir.Read("pad.jsonl").value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  InputRecorder recorder;
  SDL_Joystick* joystick = nullptr;
};

}  // namespace

TEST_F(Gamepads, APadPluggedInWhileRunningPressesPadKeysAndLetsGoWhenUnplugged) {
  Poll(1);
  EXPECT_EQ(gamepads::ConnectedCount(), 0);
  int index = PlugIn();
  Poll(2);
  ASSERT_EQ(gamepads::ConnectedCount(), 1) << "plugged in while running";

  // Setting a virtual button changes nothing in Input until the next Poll().
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Poll(3);
  EXPECT_TRUE(Input::GetKeyDown("pad:dpright"));
  EXPECT_TRUE(Input::GetKey("pad:a"));
  EXPECT_FALSE(Input::GetKey("a")) << "the pad's A is not the keyboard's";
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  // The lowest value of SDL's 16-bit axis, expected as exactly -1.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Poll(4);
  EXPECT_TRUE(Input::GetKeyUp("pad:a"));
  EXPECT_EQ(Input::GetPadAxis("leftx"), -1);
  EXPECT_TRUE(Input::GetKey("pad:leftx-")) << "the stick held left is a key for the walking control";

  // 3000 of 32767 is about 0.09 of full travel, yet it must read as 0 and release the key.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // resting near the centre
  Poll(5);
  EXPECT_EQ(Input::GetPadAxis("leftx"), 0) << "inside the dead zone";
  EXPECT_TRUE(Input::GetKeyUp("pad:leftx-"));

  // The d-pad is still held here, so the release at frame 6 has to come from the unplugging
  // itself.
  Unplug(index);
  Poll(6);
  EXPECT_EQ(gamepads::ConnectedCount(), 0);
  EXPECT_FALSE(Input::GetKey("pad:dpright")) << "a pad pulled out holds nothing";

  std::vector<std::string> lines = Recorded();
  // Each "at" is the number given to Poll(). Plugging in leaves no line, and the stick is kept as
  // an axis value, with no line for the key "pad:leftx-". Within a frame the order is not the
  // order of the calls: "a" comes before "dpright" though it was set after it.
  std::vector<std::string> wanted = {
      R"({"at":3,"padDown":"a"})", R"({"at":3,"padDown":"dpright"})",         R"({"at":4,"padAxis":"leftx","value":-1})",
      R"({"at":4,"padUp":"a"})",   R"({"at":5,"padAxis":"leftx","value":0})", R"({"at":6,"padUp":"dpright"})"};
  EXPECT_EQ(lines, wanted);
}
