// Asset paths: what data files may name, and where a path leads.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetPath.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/log/Log.hpp"
#include "support/Frames.hpp"
#include "support/TempAssets.hpp"

using namespace eng;

// Follows an asset path from the text in a data file to a file on disk. The path is judged as text
// first, and both the direct and the background loader log and refuse one that fails. An accepted
// path is tried under an ordered list of roots, with the extensions of its type in their
// registered order. The data and cache folders are worked out separately, from environment
// variables that belong to the whole process.
TEST(AssetsPaths, OnlyRelativePathsInsideTheRootAreSafe) {
  struct Case {
    // A std::string, not a C string, so the last case can hold a NUL: built with length 4 it keeps
    // U, I, NUL and x, where a C string would end at "UI".
    std::string path;
    bool safe;
  } cases[] = {
      {"UI/Canvas", true},
      {"BKMusic", true},
      {"声音/跳跃", true},
      {"a.b/c", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secret", false},
      {"UI/../../x", false},
      {"./UI", false},
      {"UI//Canvas", false},
      {"UI/", false},
      {"UI\\Canvas", false},
      {std::string("UI\0x", 4), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeAssetPath(c.path), c.safe) << c.path;
}

TEST(AssetsPaths, UnsafePathsAreRefusedEvenWhenTheFileExists) {
  TempAssets assets;
  assets.File("assets/secret.txt", "outside the resources");
  assets.Resource("Notes/a.txt", "inside");
  log::Capture capture;

  EXPECT_EQ(Assets::Load<Note>("../secret"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'../secret' refused"));

  // This path leads back into the resources folder, to a file that exists, yet its ".." is enough
  // to refuse it. The request still finishes, so code waiting on isDone() must also ask
  // succeeded().
  auto req = Assets::LoadAddressAsync<Note>("../resources/Notes/a");
  StepFrame();
  EXPECT_TRUE(req->isDone());
  EXPECT_FALSE(req->succeeded());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'../resources/Notes/a' refused"));
}

TEST(AssetsPaths, RootsAreSearchedInOrderThenExtensionsInOrder) {
  TempAssets assets;
  const AssetType* shape =
      RegisterAssetType<Note>("Shape", {".svg", ".png"}, [](const std::filesystem::path& file, const std::string&) {
        return std::make_shared<Note>(Note{file.filename().string(), ""});
      });
  ASSERT_NE(shape, nullptr);
  std::vector<std::filesystem::path> roots = {assets / "first", assets / "second"};
  assets.File("first/both.png", "");
  assets.File("first/both.svg", "");
  assets.File("first/pngOnly.png", "");
  assets.File("second/pngOnly.svg", "");
  assets.File("second/late.svg", "");

  EXPECT_EQ(FindAssetFile(roots, "both", *shape), assets / "first/both.svg") << "extension order within a root";
  // Roots are the outer loop: first/pngOnly.svg misses, first/pngOnly.png matches, and
  // second/pngOnly.svg loses although .svg is the preferred extension.
  EXPECT_EQ(FindAssetFile(roots, "pngOnly", *shape), assets / "first/pngOnly.png") << "an earlier root wins";
  EXPECT_EQ(FindAssetFile(roots, "late", *shape), assets / "second/late.svg");
  EXPECT_EQ(FindAssetFile(roots, "both.png", *shape), assets / "first/both.png") << "an extension may be given";
  EXPECT_TRUE(FindAssetFile(roots, "none", *shape).empty());
  EXPECT_TRUE(FindAssetFile(roots, "first", *shape).empty()) << "folders are not assets";
}

// Saves and the picture cache follow the XDG base directories; a relative XDG value is
// ignored, as the base-directory rules say.
TEST(AssetsPaths, TheDefaultDataAndCacheFoldersFollowTheXdgVariables) {
  struct Case {
    const char* xdgData;
    const char* xdgCache;
    const char* data;
    const char* cache;
  } cases[] = {
      {"/x/data", "/x/cache", "/x/data/urgecat", "/x/cache/urgecat"},
      {"", "", "/home/p/.local/share/urgecat", "/home/p/.cache/urgecat"},
      {"relative/data", "relative/cache", "/home/p/.local/share/urgecat", "/home/p/.cache/urgecat"},
  };
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/p", 1);
  for (const Case& c : cases) {
    // The final 1 overwrites, so each case replaces the values left by the one before.
    setenv("XDG_DATA_HOME", c.xdgData, 1);
    setenv("XDG_CACHE_HOME", c.xdgCache, 1);
    EXPECT_EQ(folders::DefaultDataFolder(), c.data) << c.xdgData;
    EXPECT_EQ(folders::DefaultCacheFolder(), c.cache) << c.xdgCache;
  }
  setenv("HOME", savedHome.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CACHE_HOME");
}
