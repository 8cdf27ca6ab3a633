// The address catalogue: background loads with a status, over several roots.
#include <gtest/gtest.h>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"
#include "support/Frames.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempAssets.hpp"

using namespace eng;

namespace {
// Left without a RegisterAssetType call, so that a load of this type has no loader to go to.
struct Unregistered {};
}  // namespace

// Four requests cover the outcomes: a good file, a missing one, one whose loader fails, and a type
// without a loader. They all stay pending until StepFrame, even when the result is already
// certain.
TEST(AssetsCatalog, AddressLoadsSucceedOrFailOnTheNextFrame) {
  TempAssets assets;
  assets.Catalog("Sound/Jump.txt", "boing");
  assets.Catalog("Sound/Broken.txt", "broken");
  log::Capture capture;

  auto jump = Assets::LoadAddressAsync<Note>("Sound/Jump");
  auto missing = Assets::LoadAddressAsync<Note>("Sound/None");
  auto broken = Assets::LoadAddressAsync<Note>("Sound/Broken");
  auto untyped = Assets::LoadAddressAsync<Unregistered>("Sound/Jump");
  // The missing registration is logged during the call itself, but the request still turns to
  // Failed with the others on the next frame, so callers have one path to handle.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no asset type registered for"));
  EXPECT_EQ(jump->status(), AssetRequest::Status::Loading);

  StepFrame();
  ASSERT_TRUE(jump->succeeded());
  EXPECT_EQ(jump->Get<Note>()->text, "boing");
  EXPECT_EQ(jump->Get<Note>()->path, "Sound/Jump");
  for (auto& failed : {missing, broken, untyped}) {
    EXPECT_TRUE(failed->isDone());
    EXPECT_EQ(failed->status(), AssetRequest::Status::Failed);
    EXPECT_FALSE(failed->asset());
  }
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no Note at catalogue address 'Sound/None'"));

  auto again = Assets::LoadAddressAsync(AssetTypeOf<Note>(), "Sound/Jump");
  // A cached asset still takes a frame to arrive through a request; the cache saves the second
  // read, not the wait.
  StepFrame();
  EXPECT_EQ(again->Get<Note>(), jump->Get<Note>()) << "one address shares one cached object";
  EXPECT_EQ(Assets::Load<Note>("Sound/Jump"), nullptr) << "the catalogue is not the resources folder";
}

TEST(AssetsCatalog, AddedRootsAreSearchedFirstInTheOrderAdded) {
  TempAssets assets;
  Assets::AddCatalogRoot(assets / "generated");
  Assets::AddCatalogRoot(assets / "extra");
  // Adding a root again neither repeats it nor moves it: generated stays first, extra second, and
  // the shipped catalogue folder comes last.
  Assets::AddCatalogRoot(assets / "generated");
  EXPECT_EQ(Assets::CatalogRoots(),
            (std::vector<std::filesystem::path>{assets / "generated", assets / "extra", folders::CatalogFolder()}));

  assets.File("generated/BKMusic.txt", "generated");
  assets.File("extra/BKMusic.txt", "extra");
  assets.Catalog("BKMusic.txt", "shipped");
  // Found in one added root alone, so the search has to go on past generated when a file is not
  // there.
  assets.File("extra/Only.txt", "extra only");
  auto music = Assets::LoadAddressAsync<Note>("BKMusic");
  auto only = Assets::LoadAddressAsync<Note>("Only");
  StepFrame();
  EXPECT_EQ(music->Get<Note>()->text, "generated");
  EXPECT_EQ(only->Get<Note>()->text, "extra only");

  Assets::ResetCatalogRoots();
  EXPECT_EQ(Assets::CatalogRoots(), std::vector<std::filesystem::path>{folders::CatalogFolder()});
  // Resetting the roots is not enough: BKMusic is still cached as the "generated" note, and the
  // cache must be emptied before the shipped file can be read.
  Assets::Reset();
  auto shipped = Assets::LoadAddressAsync<Note>("BKMusic");
  StepFrame();
  EXPECT_EQ(shipped->Get<Note>()->text, "shipped");
}

TEST(AssetsCatalog, WhereAnAddressWasFoundIsForgottenWithTheAssetsFolder) {
  TempAssets first;
  first.Catalog("Jump.txt", "first");
  auto jump = Assets::LoadAddressAsync<Note>("Jump");
  StepFrame();
  EXPECT_EQ(jump->Get<Note>()->text, "first");

  TempAssets second;  // another assets folder, the cache emptied
  second.Catalog("Jump.txt", "second");
  // Lets go of the old request and the note it holds, so the result below cannot come from it.
  jump.reset();
  auto again = Assets::LoadAddressAsync<Note>("Jump");
  StepFrame();
  ASSERT_TRUE(again->succeeded());
  EXPECT_EQ(again->Get<Note>()->text, "second");
}

// Uses the app's own frame loop in place of StepFrame, to show that the loop completes requests by
// itself. The callback stores the frame number it runs in; -1 would mean it was not called.
TEST(AssetsCatalog, TheAppCompletesRequestsAtTheStartOfTheNextFrame) {
  HeadlessApp app;
  app.Start();
  auto missing = Assets::LoadAddressAsync<Template>("NoSuchPanel");
  long completedAt = -1;
  missing->OnCompleted([&] { completedAt = app.App().frame(); });
  long requestedAt = app.App().frame();
  app.Frames(1);
  EXPECT_EQ(completedAt, requestedAt + 1);
  EXPECT_EQ(missing->status(), AssetRequest::Status::Failed);
}
