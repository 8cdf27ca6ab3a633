#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioModule.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "support/HeadlessApp.hpp"

namespace {

TEST(AudioModule, AHeadlessAppRunsTheNullBackendAndClosesItAtTheEnd) {
  eng::audio::AddAppModule();
  eng::audio::AddAppModule();  // a second call adds nothing
  unsigned before = eng::audio::Session();
  {
    HeadlessApp app;
    app.Start();
    unsigned running = eng::audio::Session();
    EXPECT_EQ(running, before + 1);  // one start of the audio system, not two
    EXPECT_FALSE(eng::audio::HasDevice());
    EXPECT_NE(dynamic_cast<eng::NullAudioBackend*>(&eng::audio::Backend()), nullptr);
    app.App().Shutdown();
    EXPECT_EQ(eng::audio::Session(), running + 1);
  }
}

}  // namespace
