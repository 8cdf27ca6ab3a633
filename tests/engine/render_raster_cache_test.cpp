// Rasters kept in the data folder: read back exactly as rasterised, never stale, and a damaged
// file is ignored and written again.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "engine/log/Log.hpp"
#include "engine/render/ImageSource.hpp"
#include "engine/render/RasterCache.hpp"
#include "support/TempDir.hpp"

using namespace eng;

namespace {

// Each test has its own temporary folder, but RasterCache::Get() is one object for the whole
// process. The tests fill the cache with Raster(), call Flush() before looking at files on disk,
// and compare hits() before and after to tell a raster read back from one made anew.
class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { RasterCache::Get().SetFolder(dir / "rasters"); }
  // The settings outlive a test, so they are put back here. This runs before dir is destroyed, so
  // the cache no longer points into the temporary folder when that goes. SDL_TLSCleanup() frees
  // what SDL keeps for this thread, such as its error text.
  void TearDown() override {
    RasterCache::Get().SetFolder({});
    RasterCache::Get().SetShippedFolder({});
    RasterCache::Get().SetBudget(96ull << 20);
    RasterCache::Get().SetWriteLimit(4ull << 20);
    SDL_TLSCleanup();
  }

  // Soft edges and a gradient, so a raster has more than one colour to get right.
  static std::string Picture(const std::string& colour) {
    // The colour goes into the first gradient stop only. Colours of the same length therefore give
    // documents of equal length and picture size that differ in nothing but those characters.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><defs><linearGradient id='g'>"
           "<stop offset='0' stop-color='" +
           colour +
           "'/><stop offset='1' stop-color='#ffffff' stop-opacity='0.2'/></linearGradient></defs>"
           "<circle cx='20' cy='15' r='13.3' fill='url(#g)'/></svg>";
  }
  ImageSource Source(const std::string& name, const std::string& document) {
    dir.Write(name, document);
    ImageSource s;
    std::string error;
    EXPECT_TRUE(ImageSource::Probe(dir / name, s, error)) << error;
    return s;
  }
  static SurfacePtr Raster(const ImageSource& s, float scale = 1.5f) {
    std::string error;
    SurfacePtr p = s.Rasterise(scale, error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  // Rasterised with the cache turned off.
  static SurfacePtr Fresh(const ImageSource& s, float scale = 1.5f) {
    // A copy of the path, needed after SetFolder({}) to put the folder back. Only the own folder
    // is turned off here, so tests with a shipped folder take their expected pixels before setting
    // it.
    std::filesystem::path folder = RasterCache::Get().folder();
    RasterCache::Get().SetFolder({});
    SurfacePtr p = Raster(s, scale);
    RasterCache::Get().SetFolder(folder);
    return p;
  }
  // The same colours, whatever the pixel format each is in.
  static bool SamePixels(SDL_Surface& a, SDL_Surface& b) {
    SurfacePtr ca(SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr cb(SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_ARGB8888, 0));
    // Sizes must match before the rows are compared, or memcmp could read past the smaller
    // surface.
    if (!ca || !cb || ca->w != cb->w || ca->h != cb->h) return false;
    // Compared row by row over w * 4 bytes, because a row's pitch may include padding whose
    // content means nothing. Alpha counts too, and no tolerance is given.
    for (int y = 0; y < ca->h; ++y)
      if (std::memcmp(static_cast<const char*>(ca->pixels) + y * ca->pitch, static_cast<const char*>(cb->pixels) + y * cb->pitch,
                      static_cast<size_t>(ca->w) * 4) != 0)
        return false;
    return true;
  }
  std::filesystem::path CachedFile(const ImageSource& s, int w, int h) {
    // The name is worked out from the document as it is on disk now, so after a source is
    // rewritten this gives the path for the new content. Only the file name is passed to Read(),
    // which fits sources written directly into dir.
    std::string doc = *dir.Read(std::filesystem::path(s.file).filename());
    return dir / "rasters" / RasterCache::FileName(doc, w, h);
  }

  TempDir dir;
};

TEST_F(RasterCacheTest, AHitGivesThePixelsRasterisingGives) {
  ImageSource s = Source("a.svg", Picture("#d04010"));
  // Two sizes of one picture, 60x45 and 160x120, each with a cache file of its own.
  for (float scale : {1.5f, 4.0f}) {
    SurfacePtr first = Raster(s, scale);
    RasterCache::Get().Flush();
    EXPECT_TRUE(std::filesystem::exists(CachedFile(s, first->w, first->h)));
    // The counter runs on across tests, so only its increase is checked.
    long hits = RasterCache::Get().hits();
    SurfacePtr again = Raster(s, scale);
    EXPECT_EQ(RasterCache::Get().hits(), hits + 1);
    EXPECT_TRUE(SamePixels(*again, *Fresh(s, scale))) << scale;
    EXPECT_TRUE(SamePixels(*again, *first)) << scale;
  }
}

TEST_F(RasterCacheTest, AChangedPictureIsRasterisedAgain) {
  ImageSource s = Source("a.svg", Picture("#d04010"));
  Raster(s);
  RasterCache::Get().Flush();
  // The new document has the same path and length as the old one, and s is not probed again, so
  // only the content can show that the stored raster no longer fits.
  dir.Write("a.svg", Picture("#1040d0"));
  long hits = RasterCache::Get().hits();
  SurfacePtr changed = Raster(s);
  // Checked before Fresh() rasterises again, so that the count covers the one call above.
  EXPECT_EQ(RasterCache::Get().hits(), hits);
  EXPECT_TRUE(SamePixels(*changed, *Fresh(s)));
}

TEST_F(RasterCacheTest, ADamagedFileIsIgnoredAndWrittenAgain) {
  using Damage = std::function<void(std::string&)>;
  // The offsets follow the file layout: a 40-byte header, with the format at byte 24 and the
  // payload size in the eight bytes from 32, then the pixels. Flips use XOR with a non-zero value,
  // which changes a byte whatever it held, while a fixed value might already be there.
  const std::pair<const char*, Damage> damages[] = {
      {"empty", [](std::string& f) { f.clear(); }},
      {"truncated", [](std::string& f) { f.resize(f.size() / 2); }},
      {"header only", [](std::string& f) { f.resize(40); }},
      {"longer", [](std::string& f) { f += "junk"; }},
      {"a flipped byte early in the pixels", [](std::string& f) { f[40 + (f.size() - 40) / 4] ^= 0x5a; }},
      {"a flipped byte late in the pixels", [](std::string& f) { f[f.size() - 9] ^= 0x5a; }},
      {"a flipped byte at the end", [](std::string& f) { f.back() ^= 0x01; }},
      {"another size in the header", [](std::string& f) { f[17] ^= 1; }},
      {"another format in the header", [](std::string& f) { std::memset(&f[24], 0xff, 4); }},
      {"a huge payload size", [](std::string& f) { std::memset(&f[32], 0x7f, 8); }},
      {"not a cache file", [](std::string& f) { f.assign(f.size(), 'x'); }},
  };
  ImageSource s = Source("a.svg", Picture("#30a050"));
  // Made with the cache off, so the reference never passes through the files being damaged.
  SurfacePtr expected = Fresh(s);
  Raster(s);
  RasterCache::Get().Flush();
  std::filesystem::path file = CachedFile(s, expected->w, expected->h);
  // Each round ends with a good file written again, which the next round reads and damages, so
  // damages do not add up.
  for (const auto& [name, damage] : damages) {
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(bytes);
    // The temporary stream closes at the end of this statement, so the damaged bytes are in the
    // file before Raster() looks at it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // A new capture for each damage, so a warning from an earlier round can't satisfy the check.
    log::Capture log;
    SurfacePtr got = Raster(s);
    EXPECT_TRUE(SamePixels(*got, *expected)) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "picture cache")) << name;
    RasterCache::Get().Flush();
    long hits = RasterCache::Get().hits();
    EXPECT_TRUE(SamePixels(*Raster(s), *expected)) << name;
    // A hit shows that the replacement was not just written but also accepted when read.
    EXPECT_EQ(RasterCache::Get().hits(), hits + 1) << name << ": written again";
  }
}

TEST_F(RasterCacheTest, RastersShippedWithTheGameServeAFirstLaunchAndAreNeverRemoved) {
  ImageSource s = Source("a.svg", Picture("#d04010"));
  SurfacePtr expected = Raster(s);
  RasterCache::Get().Flush();
  std::filesystem::path made = CachedFile(s, expected->w, expected->h);
  std::filesystem::path shipped = dir / "shipped" / made.filename();
  std::filesystem::create_directories(shipped.parent_path());
  // Moved rather than copied: with nothing left in the own folder, the hit below can only come
  // from the shipped one.
  std::filesystem::rename(made, shipped);
  RasterCache::Get().SetShippedFolder(shipped.parent_path());

  long hits = RasterCache::Get().hits();
  EXPECT_TRUE(SamePixels(*Raster(s), *expected));
  EXPECT_EQ(RasterCache::Get().hits(), hits + 1);
  RasterCache::Get().Flush();
  EXPECT_FALSE(std::filesystem::exists(made)) << "a shipped raster is not copied";

  // Half the file no longer matches its header, so the picture is rasterised again and stored in
  // the own folder, while the shipped file stays.
  std::filesystem::resize_file(shipped, std::filesystem::file_size(shipped) / 2);
  EXPECT_TRUE(SamePixels(*Raster(s), *expected));
  RasterCache::Get().Flush();
  EXPECT_TRUE(std::filesystem::exists(shipped));
  EXPECT_TRUE(std::filesystem::exists(made)) << "kept in the data folder instead";
}

// What stands in a cache file's place is read only when it is a regular file of the size its
// header gives and the stored pixel format: a named pipe would block open(), a huge sparse file
// with a matching header would ask for gigabytes, a link would read a file outside. The own
// folder removes them (the link, not its target), the shipped one passes over them.
TEST_F(RasterCacheTest, OnlyARegularFileOfItsOwnSizeAndFormatIsRead) {
  ImageSource s = Source("a.svg", Picture("#30a050"));
  SurfacePtr expected = Fresh(s);
  Raster(s);
  RasterCache::Get().Flush();
  const std::filesystem::path file = CachedFile(s, expected->w, expected->h);
  const std::string good = *dir.Read(std::filesystem::relative(file, dir.Path()));
  const std::filesystem::path outside = dir / "outside.raster";
  const std::pair<const char*, std::function<void(const std::filesystem::path&)>> standIns[] = {
      {"a named pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"a huge sparse file",
       [&](const std::filesystem::path& f) {
         // A real header with only the payload size changed. Header and payload add up to 40 + (8
         // GiB - 40) = 8 GiB, exactly the length the file is given below, so comparing the file's
         // size with its header finds nothing wrong.
         std::string header = good.substr(0, 40);
         const uint64_t payload = (8ull << 30) - 40;
         std::memcpy(&header[32], &payload, 8);
         std::ofstream(f, std::ios::binary) << header;
         std::filesystem::resize_file(f, 8ull << 30);
       }},
      {"another pixel format",
       [&](const std::filesystem::path& f) {
         // The length and the pixels stay as they were, so the format field is the only thing that
         // can give this file away.
         std::string bytes = good;
         const uint32_t format = SDL_PIXELFORMAT_ABGR8888;
         std::memcpy(&bytes[24], &format, 4);
         std::ofstream(f, std::ios::binary) << bytes;
       }},
      {"a link to a file outside", [&](const std::filesystem::path& f) { std::filesystem::create_symlink(outside, f); }},
  };
  const std::filesystem::path shipped = dir / "shipped" / file.filename();
  std::filesystem::create_directories(shipped.parent_path());
  for (bool own : {true, false}) {
    RasterCache::Get().SetShippedFolder(own ? std::filesystem::path() : shipped.parent_path());
    for (const auto& [name, make] : standIns) {
      std::filesystem::remove(file);
      std::filesystem::remove(shipped);
      // The link's target is a valid raster, so reading through it would still give the right
      // pixels; the warning checked below is what shows that it was refused.
      std::ofstream(outside, std::ios::binary) << good;
      make(own ? file : shipped);
      log::Capture log;
      SurfacePtr got = Raster(s);
      ASSERT_TRUE(got) << name;
      EXPECT_TRUE(SamePixels(*got, *expected)) << name;
      const std::string where = "picture cache: " + (own ? file : shipped).string();
      EXPECT_TRUE(log.Contains(LogLevel::Warning, where + (own ? " is removed" : " is skipped"))) << name;
      RasterCache::Get().Flush();
      // symlink_status() does not follow links, so a link left in place fails here even though its
      // target is a regular file.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << name << ": written anew";
      EXPECT_EQ(*dir.Read("outside.raster"), good) << name << ": nothing outside is touched";
      if (!own) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(shipped))) << name << ": shipped, kept";
      }
    }
  }
}

// A rasters folder that is a link out of the data folder is replaced by a folder of its own.
TEST_F(RasterCacheTest, ALinkedRastersFolderGetsNothingWrittenThroughIt) {
  const std::filesystem::path elsewhere = dir / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_symlink(elsewhere, dir / "linked");
  // Capturing starts before SetFolder(), because the warning is expected from that call, before
  // anything is rasterised.
  log::Capture log;
  RasterCache::Get().SetFolder(dir / "linked");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "picture cache: " + (dir / "linked").string() + " is a symbolic link"));
  ImageSource s = Source("a.svg", Picture("#d04010"));
  Raster(s);
  RasterCache::Get().Flush();
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  // Checked as well as the contents, since is_empty() follows links and would otherwise look into
  // the other folder.
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "linked"));
  EXPECT_FALSE(std::filesystem::is_empty(dir / "linked"));
}

TEST_F(RasterCacheTest, RastersPastTheWriteLimitAreDrawnButNotStored) {
  ImageSource s = Source("a.svg", Picture("#d04010"));
  SurfacePtr small = Raster(s, 1.0f);  // 40x30
  // The limit is 4800 bytes, the pixels of the small raster at four bytes each. At scale 2 the
  // raster is 80x60, or 19200 bytes, which is past it.
  RasterCache::Get().SetWriteLimit(40 * 30 * 4);
  SurfacePtr large = Raster(s, 2.0f);
  RasterCache::Get().Flush();
  EXPECT_TRUE(std::filesystem::exists(CachedFile(s, small->w, small->h)));
  EXPECT_TRUE(SamePixels(*large, *Fresh(s, 2.0f)));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(s, large->w, large->h)));
}

TEST_F(RasterCacheTest, TheLeastRecentlyUsedGoPastTheBudget) {
  ImageSource a = Source("a.svg", Picture("#d04010")), b = Source("b.svg", Picture("#1040d0"));
  SurfacePtr ra = Raster(a);
  RasterCache::Get().Flush();
  uint64_t one = std::filesystem::file_size(CachedFile(a, ra->w, ra->h));
  // Room for one raster of this size and half of another, so storing the second picture must push
  // one out.
  RasterCache::Get().SetBudget(one + one / 2);
  // Set an hour back so that a is clearly the older one; two files written moments apart might
  // have times too close to order.
  std::filesystem::last_write_time(CachedFile(a, ra->w, ra->h),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  Raster(b);
  RasterCache::Get().Flush();
  EXPECT_FALSE(std::filesystem::exists(CachedFile(a, ra->w, ra->h)));
  // The size of ra serves for b too, as both pictures are 40x30 and rasterised at the same scale.
  EXPECT_TRUE(std::filesystem::exists(CachedFile(b, ra->w, ra->h)));
}

}  // namespace
