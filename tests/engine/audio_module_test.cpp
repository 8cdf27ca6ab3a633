/*
 * Checks audio as part of a whole application run without a window: the App starts the null
 * backend once and closes it on shutdown, and a clip can be requested asynchronously by address.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "support/HeadlessApp.hpp"

namespace {

TEST(AudioModule, AHeadlessAppRunsTheNullBackendAndClosesItAtTheEnd) {
  // The session number counts on across the whole process, so it is compared with its earlier
  // value and not with a constant. Starting and shutting down each raise it by one.
  unsigned before = eng::audio::Session();
  HeadlessApp app;
  app.Start();
  unsigned running = eng::audio::Session();
  EXPECT_EQ(running, before + 1);  // started once, by the App
  EXPECT_FALSE(eng::audio::HasDevice());
  EXPECT_NE(dynamic_cast<eng::NullAudioBackend*>(&eng::audio::Backend()), nullptr);
  app.App().Shutdown();
  EXPECT_EQ(eng::audio::Session(), running + 1);
}

TEST(AudioModule, GeneratedClipsLoadByAddressInTheBackground) {
  HeadlessApp app;
  app.Start();
  auto request = eng::Assets::LoadAddressAsync<eng::AudioClip>("猫叫_3");
  ASSERT_NE(request, nullptr);
  // The request completes while frames run, so the result is read only after stepping them.
  app.Frames(2);
  ASSERT_TRUE(request->isDone());
  auto clip = request->Get<eng::AudioClip>();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "猫叫_3");
  EXPECT_GT(clip->length(), 0.2f);
}

}  // namespace
