/*
 * Checks that each listed sound address resolves to a file and loads as a clip whose length lies
 * between two bounds. The tables at the end feed one parameterised test, so a new sound needs only
 * a new Entry. A test passes an entry's address first to the file lookup and then to the loader,
 * and compares the loaded clip's length with the entry's own limits. The fixture supplies a fresh
 * world and the null backend, so no sound device is needed.
 */
#include "audio_fixture.hpp"
#include "engine/audio/ClipCatalog.hpp"

namespace {

// Every sound and music track the game asks for by address is made by the build.
struct Entry {
  const char* label;  // for the test's name
  const char* address;
  float shortest;
  float longest;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in Entry's
// namespace. Without it a failing parameter is printed as raw bytes.
void PrintTo(const Entry& e, std::ostream* os) { *os << e.label; }

class AudioCatalogTest : public AudioTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(AudioCatalogTest, IsGeneratedWithAFittingLength) {
  const Entry& e = GetParam();
  // Checked apart from loading, and without ending the test, so a failure shows whether the file
  // was not found or was found and did not load.
  EXPECT_FALSE(eng::audio::FindClipFile(e.address).empty());
  auto clip = eng::audio::LoadClipAtAddress(e.address);
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(clip->length(), e.shortest);
  EXPECT_LE(clip->length(), e.longest);
}

// Limits in seconds, both inclusive.
constexpr float kMusicShortest = 20, kMusicLongest = 40;
constexpr float kEffectShortest = 0.05f, kEffectLongest = 3;

// GoogleTest allows only ASCII letters, digits and underscores in a parameter's name, and no name
// twice in one instantiation. The tests are therefore named by label and not by address.
INSTANTIATE_TEST_SUITE_P(Music, AudioCatalogTest,
                         ::testing::Values(Entry{"BKMusic", "BKMusic", kMusicShortest, kMusicLongest},
                                           Entry{"EndMusic", "EndMusic", kMusicShortest, kMusicLongest},
                                           Entry{"Level0Music", "Level0Music", kMusicShortest, kMusicLongest},
                                           Entry{"Level1Music", "Level1Music", kMusicShortest, kMusicLongest},
                                           Entry{"Level2Music", "Level2Music", kMusicShortest, kMusicLongest},
                                           Entry{"Level3Music", "Level3Music", kMusicShortest, kMusicLongest},
                                           Entry{"Level4Music", "Level4Music", kMusicShortest, kMusicLongest},
                                           Entry{"Level5Music", "Level5Music", kMusicShortest, kMusicLongest},
                                           Entry{"Level6Music", "Level6Music", kMusicShortest, kMusicLongest}),
                         [](const auto& info) { return std::string(info.param.label); });

// Here label and address mostly differ, because the addresses hold characters that a test name may
// not. Limits are set per sound: meow1 must last from 0.2 to 2 seconds, while jump may be as short
// as 0.05.
INSTANTIATE_TEST_SUITE_P(
    Effects, AudioCatalogTest,
    ::testing::Values(Entry{"bubble1", "气泡_1", kEffectShortest, 1}, Entry{"bubble2", "气泡_2", kEffectShortest, 1},
                      Entry{"jump", "弹跳", kEffectShortest, 1}, Entry{"land", "落地", kEffectShortest, 1},
                      Entry{"meow1", "猫叫_1", 0.2f, 2}, Entry{"meow2", "猫叫_2", 0.2f, 2}, Entry{"meow3", "猫叫_3", 0.2f, 2},
                      Entry{"meow4", "猫叫_4", 0.2f, 2}, Entry{"meow5", "猫叫_5", 0.2f, 2}, Entry{"meow6", "猫叫_6", 0.2f, 2},
                      Entry{"meow7", "猫叫_7", 0.2f, 2}, Entry{"meow8", "猫叫_8", 0.2f, 2},
                      Entry{"spring1", "弹簧_1", kEffectShortest, 2}, Entry{"Zamfi", "Zamfi", 0.3f, kEffectLongest},
                      Entry{"hint", "提示音", 0.2f, kEffectLongest}, Entry{"hiss", "哈气", 0.2f, 2},
                      Entry{"failure", "失败", 0.5f, kEffectLongest}, Entry{"throw", "投掷", kEffectShortest, 1},
                      Entry{"croak1", "呱呱_1", 0.2f, 2}, Entry{"croak2", "呱呱_2", 0.2f, 2}, Entry{"croak3", "呱呱_3", 0.2f, 2},
                      Entry{"click", "开关", 0.05f, 1}, Entry{"douse", "熄灭", 0.3f, 2}, Entry{"clank", "齿轮", 0.1f, 1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
