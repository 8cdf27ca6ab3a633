// Loading from the resources folder: shared cached objects, background requests on later
// frames, unloading, and templates named inside other templates.
#include <gtest/gtest.h>

#include "engine/assets/Assets.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "support/Frames.hpp"
#include "support/TempAssets.hpp"

using namespace eng;

namespace {

// An asset that holds another one.
struct Shelf {
  // Shared ownership: the note stays alive as long as the shelf does, even after the cache has
  // dropped it.
  std::shared_ptr<Note> note;
};

// Each test gets a new fixture, so files and captured messages do not carry over. The capture is
// declared after the assets, so it starts once the folder is set up and ends before the folder
// goes away.
class AssetsLoading : public ::testing::Test {
 protected:
  // Writes the note's file anew and loads it.
  std::shared_ptr<Note> Rewritten(const std::string& path, const std::string& text) {
    // Changes the file and not the cache. It returns the new text only when the path is not
    // cached, that is after a failed load or an unload.
    assets.Resource(path + ".txt", text);
    return Assets::Load<Note>(path);
  }

  TempAssets assets;
  log::Capture capture;
};

}  // namespace

TEST_F(AssetsLoading, OnePathAndTypeSharesOneObject) {
  assets.Resource("Notes/a.txt", "alpha");
  auto a = Assets::Load<Note>("Notes/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text, "alpha");
  EXPECT_EQ(a->path, "Notes/a");
  EXPECT_EQ(Assets::Load<Note>("Notes/a"), a);
  EXPECT_EQ(Assets::Load(AssetTypeOf<Note>(), "Notes/a").As<Note>(), a) << "the untyped call shares it too";

  // The loader loads a Note from the same path while the Shelf load is still running, so loads
  // must be able to nest. The cache key is path and type together, which gives two entries for
  // "Notes/a".
  RegisterAssetType<Shelf>(
      "Shelf", {".txt"}, [](auto&, const std::string& path) { return std::make_shared<Shelf>(Shelf{Assets::Load<Note>(path)}); });
  auto shelf = Assets::Load<Shelf>("Notes/a");
  ASSERT_NE(shelf, nullptr) << "another type reads the same file into its own object";
  EXPECT_EQ(shelf->note, a);
  EXPECT_EQ(Assets::CachedCount(), 2u);
}

TEST_F(AssetsLoading, MissingAndBrokenFilesGiveNothingAndAreTriedAgain) {
  EXPECT_EQ(Assets::Load<Note>("Notes/none"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no Note at resources path 'Notes/none'"));

  // The text "broken" makes the Note loader fail. A file that exists but cannot be read is logged
  // as an error, while a missing file is just a warning.
  assets.Resource("Notes/b.txt", "broken");
  EXPECT_EQ(Assets::Load<Note>("Notes/b"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Notes/b.txt cannot be read"));
  EXPECT_EQ(Assets::CachedCount(), 0u) << "failures are not cached";

  // Works without an unload because the failure left no entry behind; a cached null would hide the
  // mended file.
  auto b = Rewritten("Notes/b", "mended");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text, "mended");
}

// Callbacks run grouped by request: the three on first run in the order added, then the one on
// missing, although that one was added second. A callback may take the request or nothing.
TEST_F(AssetsLoading, BackgroundLoadsCompleteAtTheNextFramesTickInRequestOrder) {
  assets.Resource("Notes/a.txt", "alpha");
  auto first = Assets::LoadAsync<Note>("Notes/a");
  auto missing = Assets::LoadAsync<Note>("Notes/none");
  std::vector<std::string> order;
  first->OnCompleted([&](const AssetRequest& r) { order.push_back("first:" + r.Get<Note>()->text); });
  missing->OnCompleted([&](const AssetRequest& r) { order.push_back(r.succeeded() ? "?" : "missing"); });
  first->OnCompleted([&] { order.push_back("first again"); });
  first->OnCompleted([&] { order.push_back("first, third"); });
  EXPECT_FALSE(first->isDone());
  EXPECT_EQ(first->status(), AssetRequest::Status::Loading);
  EXPECT_EQ(first->Get<Note>(), nullptr);

  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"first:alpha", "first again", "first, third", "missing"}));
  EXPECT_TRUE(first->succeeded());
  // The background load fills the same cache, so a direct load afterwards returns the identical
  // object.
  EXPECT_EQ(first->Get<Note>(), Assets::Load<Note>("Notes/a"));
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->status(), AssetRequest::Status::Failed);
  EXPECT_FALSE(missing->asset());

  bool late = false;
  first->OnCompleted([&] { late = true; });
  EXPECT_TRUE(late) << "asking a finished request calls back at once";
}

TEST_F(AssetsLoading, ARequestMadeWhileCompletingWaitsForTheNextFrame) {
  assets.Resource("Notes/a.txt", "alpha");
  std::shared_ptr<AssetRequest> second;
  // The test keeps no pointer to the first request, so the pending list must keep it alive until
  // its callbacks have run.
  Assets::LoadAsync<Note>("Notes/a")->OnCompleted([&] { second = Assets::LoadAsync<Note>("Notes/a"); });
  StepFrame();
  ASSERT_NE(second, nullptr);
  // The asset is cached by now, yet the new request waits. If it completed in the same tick, a
  // callback that asks again each time could keep that tick from ending.
  EXPECT_FALSE(second->isDone());
  StepFrame();
  EXPECT_TRUE(second->succeeded());
}

TEST_F(AssetsLoading, UnloadingForgetsOneAssetWhileItsHoldersKeepIt) {
  assets.Resource("Notes/a.txt", "alpha");
  auto a = Assets::Load<Note>("Notes/a");
  // The result tells whether the asset was in the cache, so a second unload of the same object
  // gives false and does no harm to a, which still owns the note.
  EXPECT_TRUE(Assets::UnloadAsset(a));
  EXPECT_FALSE(Assets::UnloadAsset(a)) << "no longer cached";
  EXPECT_EQ(a->text, "alpha");

  auto again = Rewritten("Notes/a", "changed");
  // The old and the new object live side by side: holders of a keep reading "alpha" and are not
  // switched to the changed file.
  EXPECT_NE(again, a);
  EXPECT_EQ(again->text, "changed");
}

TEST_F(AssetsLoading, FreeingUnusedAssetsTakesOnlyWhatNobodyHoldsAtTheNextTick) {
  assets.Resource("Notes/held.txt", "held");
  assets.Resource("Notes/loose.txt", "loose");
  assets.Resource("Notes/shelved.txt", "shelved");
  RegisterAssetType<Shelf>("Shelf", {".shelf"},
                           [](auto&, auto&) { return std::make_shared<Shelf>(Shelf{Assets::Load<Note>("Notes/shelved")}); });
  assets.Resource("Shelves/s.shelf", "");
  auto held = Assets::Load<Note>("Notes/held");
  // The returned pointer is dropped at once, which leaves the cache as the sole owner.
  Assets::Load<Note>("Notes/loose");
  Assets::Load<Shelf>("Shelves/s");  // the shelf alone holds its note
  // Four entries from three calls: held, loose, the shelf, and the shelved note that the shelf's
  // loader brought in.
  ASSERT_EQ(Assets::CachedCount(), 4u);

  auto op = Assets::UnloadUnused();
  bool called = false;
  op->OnCompleted([&] { called = true; });
  EXPECT_EQ(Assets::CachedCount(), 4u) << "nothing happens before the tick";
  EXPECT_FALSE(op->isDone());
  StepFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(called);
  // The shelved note counts as held until the shelf is freed, so one look at each entry in an
  // unlucky order would miss it. The freeing has to go on until nothing more comes loose, from 4
  // entries down to 1.
  EXPECT_EQ(Assets::CachedCount(), 1u) << "the shelf's note goes with the shelf";
  EXPECT_EQ(Assets::Load<Note>("Notes/held"), held);
}

TEST_F(AssetsLoading, TemplatesNamedInFilesComeFromResourcesThenTheCatalogue) {
  assets.Resource("Items/Box.json", R"({ "name": "Box" })");
  assets.Resource("Items/Crate.json", R"({ "name": "Crate", "children": [ { "template": "Items/Box" } ] })");
  assets.Catalog("Panels/Frame.json", R"({ "name": "Frame" })");
  // Crate pulls in Box, so references are followed through more than one level. Frame exists only
  // in the catalogue, so it is found after the resources folder has come up empty.
  assets.Resource("Panels/Both.json",
                  R"({ "name": "Both", "children": [ { "template": "Items/Crate" }, { "template": "Panels/Frame" } ] })");
  auto tpl = Assets::Load<Template>("Panels/Both");
  ASSERT_NE(tpl, nullptr);
  SceneObject* obj = Instantiate(*tpl);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->name(), "Both(Clone)");
  // Only the top object gets "(Clone)" added to its name; nested ones keep the plain names that
  // paths such as "Crate/Box" rely on.
  EXPECT_NE(obj->transform().Find("Crate/Box"), nullptr);
  EXPECT_NE(obj->transform().Find("Frame"), nullptr);
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "no Template")) << "the resolver looks quietly";

  // The path would lead to the real Items/Box file, so the refusal comes from the ".." in the name
  // and not from a missing file. The bad child is logged twice: as refused and as not found.
  Template bad("Bad", Json::parse(R"({ "name": "Bad", "children": [ { "template": "../resources/Items/Box" } ] })"));
  Instantiate(bad);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "template '../resources/Items/Box' not found"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused"));
}
