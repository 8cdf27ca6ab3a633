/*
 * Tests how clips get their length and name from WAV and Ogg files, how loading fails, and how
 * clips are reached by address or through a template. Most inputs are written into the fixture's
 * temporary folder, either as tones of known length or as hand-built bytes that hold just enough
 * structure for the case. The address and template tests use the generated sounds instead. Where a
 * load should fail, a log capture opened beforehand shows that the error names the culprit.
 */
#include <fstream>

#include "audio_fixture.hpp"
#include "engine/audio/ClipCatalog.hpp"
#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"

namespace {

using eng::AudioClip;

class AudioClipTest : public AudioTest {};

TEST_F(AudioClipTest, LengthComesFromTheFile) {
  struct Case {
    const char* name;
    double seconds;
    int channels;
  };
  // The stereo case fails if samples are counted instead of frames, since it would then read 3
  // seconds. The blip is only 441 frames long, and the tolerance of 1e-4 s is about four frames.
  for (const Case& c : {Case{"mono", 0.75, 1}, Case{"stereo", 1.5, 2}, Case{"blip", 0.01, 1}}) {
    auto clip = AudioClip::Load(WriteTone(c.name, c.seconds, c.channels));
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4) << c.name;
    EXPECT_EQ(clip->name(), c.name);
  }
}

// Ogg pages as a Vorbis encoder lays them out: the identification header (with the sample
// rate) on the first page, the total sample count as the granule position of the last one.
std::string OggPage(uint64_t granule, const std::string& packet) {
  std::string page = "OggS";
  page += '\0';  // version
  page += '\0';  // header type
  // The granule position is 64 bits, lowest byte first: 33075 is 0x8133 and gives 33 81 followed
  // by six zero bytes.
  for (int i = 0; i < 8; ++i) page += static_cast<char>((granule >> (8 * i)) & 0xff);
  page += std::string(12, '\0');  // serial, sequence, checksum
  page += '\x01';                 // one segment
  // The single lacing value holds the packet's size, so a packet must stay below 255 bytes; 255
  // would mean that it goes on in another segment.
  page += static_cast<char>(packet.size());
  return page + packet;
}

TEST_F(AudioClipTest, OggVorbisLengthFromItsLastPage) {
  std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0');  // version
  id += '\x02';                                                          // channels
  // The explicit count keeps the two zero bytes, at which a plain C string would end. Lowest byte
  // first, 22 56 is 0x5622, or 22050.
  id += std::string("\x22\x56\x00\x00", 4);                              // 22050 Hz
  id += std::string(13, '\0');
  // A granule of all ones means that no packet ends on that page, so it must not be taken for a
  // sample count. The last page gives 33075 / 22050 = 1.5 seconds.
  std::ofstream(dir_ / "tune.ogg", std::ios::binary) << OggPage(0, id) << OggPage(~0ull, "xx") << OggPage(33075, "yy");
  auto clip = AudioClip::Load(dir_ / "tune.ogg");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 1.5, 1e-6);
}

TEST_F(AudioClipTest, MissingOrBrokenFilesLogAnErrorNamingThem) {
  std::ofstream(dir_ / "broken.wav", std::ios::binary) << std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20);
  std::ofstream(dir_ / "text.wav") << "not a sound at all";
  for (const char* name : {"absent.wav", "broken.wav", "text.wav"}) {
    // A new capture for each file, so an earlier file's error cannot satisfy this one's check.
    eng::log::Capture log;
    EXPECT_EQ(AudioClip::Load(dir_ / name), nullptr) << name;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, name)) << name;
  }
}

TEST_F(AudioClipTest, AddressesFindTheGeneratedSoundsAndRejectEscapes) {
  eng::log::Capture log;
  auto clip = eng::audio::LoadClipAtAddress("弹跳");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "弹跳");
  EXPECT_EQ(eng::audio::LoadClipAtAddress("弹跳"), clip);  // shared while held

  for (const char* address : {"no_such_sound", "../catalog/弹跳", "/etc/passwd", ""}) {
    EXPECT_EQ(eng::audio::LoadClipAtAddress(address), nullptr) << address;
    // The quotes make the check work for the empty address too: the log must then contain '' and
    // not merely some text.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("'") + address + "'")) << address;
  }
}

TEST_F(AudioClipTest, TemplatesCarryAnAudioSourceWithItsFields) {
  eng::Template tpl("Sound/test", eng::Json::parse(R"({
    "name": "soundObj",
    "components": [{"type": "AudioSource", "clip": "呱呱_1", "loop": true, "mute": true, "volume": 0.25}]
  })"));
  eng::SceneObject* copy = eng::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  auto* source = copy->GetComponent<eng::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "呱呱_1");
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->mute());
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
