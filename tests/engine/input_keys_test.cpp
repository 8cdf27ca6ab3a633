// Keys by name and by number: every name the input knows is found (the names are looked up in
// a hashed table), each has a number of its own that reads the same key, and near-miss names
// are unknown and never held.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"

using eng::Input;

namespace {

// 12 named keys, 26 letters, 10 digits and 25 pad names make the 73 that the first test insists
// on. A key added to the input needs its name here and that count raised.
std::vector<std::string> KnownNames() {
  std::vector<std::string> names = {"space", "left", "right", "up", "down", "escape", "return", "shift", "ctrl", "alt", "tab", "backspace"};
  for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
  for (const char* pad : {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
                          "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2", "paddle3", "paddle4", "touchpad",
                          "leftx-", "leftx+", "lefty-", "lefty+"})
    names.push_back(std::string("pad:") + pad);
  return names;
}

}  // namespace

TEST(InputKeys, EveryKnownNameHasANumberOfItsOwnThatReadsTheSameKey) {
  Input::Reset();
  const std::vector<std::string> names = KnownNames();
  ASSERT_EQ(names.size(), 73u);
  // A set drops duplicates, so two names sharing a number would leave it smaller than the list of
  // names.
  std::set<int> codes;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Input::IsKnownKey(name));
    const int code = Input::KeyCode(name);
    EXPECT_GE(code, 0);
    codes.insert(code);
    EXPECT_FALSE(Input::GetKey(code));
    Input::SetKey(name, true);
    EXPECT_TRUE(Input::GetKey(name) && Input::GetKey(code));
    EXPECT_TRUE(Input::GetKeyDown(name) && Input::GetKeyDown(code));
    // Ends the "new" state of the press while the key stays held. The second BeginFrame, at the
    // end of the loop, does the same for the release, so each name starts with no key down.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(code) && !Input::GetKeyDown(code)) << "held, no longer new";
    Input::SetKey(name, false);
    EXPECT_TRUE(!Input::GetKey(code) && Input::GetKeyUp(name) && Input::GetKeyUp(code));
    Input::BeginFrame();
  }
  EXPECT_EQ(codes.size(), names.size()) << "one number per key";
}

TEST(InputKeys, NearMissNamesAndStrayNumbersAreNeverHeld) {
  Input::Reset();
  // Every real key is held first. A near-miss wrongly matched to a real key would then read as
  // held, where with all keys up it would pass unnoticed.
  for (const std::string& name : KnownNames()) Input::SetKey(name, true);
  // Covers the empty name, wrong case, one letter short or over, a bare prefix, an axis without
  // its sign, a trailing space and a pad key without "pad:".
  for (const char* name : {"", "Space", "spac", "spaces", "aa", "pad:", "pad:leftx", "pad:a ", "leftx-", "LEFT", "f1", "10"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Input::IsKnownKey(name));
    EXPECT_EQ(Input::KeyCode(name), -1);
    EXPECT_FALSE(Input::GetKey(name) || Input::GetKeyDown(name) || Input::GetKeyUp(name));
  }
  // -1 is what KeyCode gives for an unknown name, so passing it straight on must be harmless. 73
  // equals the number of names, the first number past a gapless run from 0.
  for (int code : {-1, -100, 73, 1000}) EXPECT_FALSE(Input::GetKey(code) || Input::GetKeyDown(code) || Input::GetKeyUp(code)) << code;
}
