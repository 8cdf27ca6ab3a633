// ResMgr: the cache by path and type with its hold counts, background loads on MonoMgr,
// unloading now or later, and the run-time typed forms.
#include <gtest/gtest.h>

#include "engine/log/Log.hpp"
#include "framework/res/ResMgr.hpp"
#include "support/Frames.hpp"
#include "support/TempAssets.hpp"

namespace {

using NotePtr = std::shared_ptr<Note>;

// Checks how ResMgr shares one asset per path and type while counting who holds it. Load and
// LoadAsync each add a hold when called, and UnloadAsset takes one away. Background loads deliver
// during StepFrame, so a test sees the waiting state by checking before it steps. The callbacks
// append to `calls`, which gives both how many ran and in what order. Rewriting a file under the
// same path tells a fresh read from a cached copy.
class ResMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { assets.Resource("Notes/a.txt", "alpha"); }

  // A callback that records its tag and the note's text.
  Action<NotePtr> Record(const std::string& tag) {
    // The lambda captures the fixture, so it must not run after the test has ended. A null note is
    // recorded as "none", which keeps a delivery of nothing apart from no delivery.
    return [this, tag](NotePtr n) { calls.push_back(tag + ":" + (n ? n->text : "none")); };
  }

  TempAssets assets;
  eng::log::Capture capture;
  ResMgr& res = *ResMgr::Instance();
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(ResMgrTest, LoadSharesOneAssetAndCountsHolds) {
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 0) << "never loaded";
  NotePtr a = res.Load<Note>("Notes/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text, "alpha");
  EXPECT_EQ(res.Load<Note>("Notes/a"), a);
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 2);
  EXPECT_EQ(eng::Assets::Load<Note>("Notes/a"), a) << "the engine's cache holds the same object";
}

TEST_F(ResMgrTest, SyncLoadOfAKeyStillLoadingFinishesItForEveryWaitingCallback) {
  res.LoadAsync<Note>("Notes/a", Record("A"));
  res.LoadAsync<Note>("Notes/a", Record("B"));
  // The two waiting calls already hold the key, so this load brings the count to 3. It has to
  // deliver to both callbacks itself, since no frame has run yet.
  NotePtr a = res.Load<Note>("Notes/a");
  EXPECT_EQ(calls, (std::vector<std::string>{"A:alpha", "B:alpha"})) << "delivered before Load returns, in order";
  EXPECT_EQ(a->text, "alpha");
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 3);
  // The routine started by the first LoadAsync gets frames to run in, so a second delivery would
  // show up as more than two calls.
  for (int i = 0; i < 3; ++i) StepFrame();
  EXPECT_EQ(calls.size(), 2u) << "the background routine never delivers";
}

TEST_F(ResMgrTest, LoadAsyncOfALoadedKeyCallsBackBeforeReturning) {
  NotePtr a = res.Load<Note>("Notes/a");
  res.LoadAsync<Note>("Notes/a", Record("now"));
  // No frame is stepped, so this record can only come from inside LoadAsync.
  EXPECT_EQ(calls, std::vector<std::string>{"now:alpha"});
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 2);
}

TEST_F(ResMgrTest, LoadAsyncCallsBackOnTheNextFrameOnceForEveryCallInCallOrder) {
  res.LoadAsync<Note>("Notes/a", Record("1"));
  res.LoadAsync<Note>("Notes/a", Record("2"));
  res.LoadAsync<Note>("Notes/a", Record("3"));
  // Holds count from the call and not from the arrival, which is what lets a caller release a key
  // that is still loading.
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 3);
  EXPECT_TRUE(calls.empty());
  StepFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"1:alpha", "2:alpha", "3:alpha"}));
  // Another frame shows that the waiting callbacks were used up by the first delivery.
  StepFrame();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ResMgrTest, ReleasingEveryHoldWhileLoadingUnloadsOnArrivalOnlyWhenAskedTo) {
  for (bool isDel : {true, false}) {
    SCOPED_TRACE(isDel ? "isDel" : "keep");
    eng::Assets::Reset();
    // Both caches are emptied for each pass. The isDel pass ends with a new load of the same key
    // still in flight, and its entry would otherwise leak into the next pass.
    res.ClearDic({});
    res.LoadAsync<Note>("Notes/a", Record("waiting"));
    // The single hold drops to 0 before the asset exists, so nothing can be unloaded yet. The
    // isDel choice has to be remembered until the load arrives.
    res.UnloadAsset<Note>("Notes/a", isDel);
    EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 0);
    StepFrame();
    StepFrame();
    EXPECT_TRUE(calls.empty()) << "the waiting callbacks do not run";
    // With isDel the arriving asset is let go again, leaving 0 cached. Without it the asset stays
    // cached at a hold count of 0.
    EXPECT_EQ(eng::Assets::CachedCount(), isDel ? 0u : 1u);
    res.LoadAsync<Note>("Notes/a", Record("again"));
    // After an unload the new request must wait for a frame, so `calls` is still empty. A kept
    // entry has already called back.
    EXPECT_EQ(calls.empty(), isDel) << "a kept entry is loaded and calls back at once";
    calls.clear();
  }
}

TEST_F(ResMgrTest, UnloadWithoutIsDelKeepsTheEntryUntilUnusedAssetsAreUnloaded) {
  NotePtr first = res.Load<Note>("Notes/a");
  res.UnloadAsset<Note>("Notes/a");
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 0);
  // The test's own pointer has to go first, because an asset that is still held outside survives
  // the engine's clean-up.
  first.reset();
  EXPECT_EQ(eng::Assets::CachedCount(), 1u);

  bool done = false;
  res.UnloadUnusedAssets([&] { done = true; });
  EXPECT_FALSE(done) << "the engine frees its assets on a later frame";
  StepFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(eng::Assets::CachedCount(), 0u);

  // The new text makes a fresh read visible, since a cached copy would still say "alpha".
  assets.Resource("Notes/a.txt", "re-read");
  EXPECT_EQ(res.Load<Note>("Notes/a")->text, "re-read") << "the entry was gone, so the file is read again";
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 1);
}

TEST_F(ResMgrTest, UnloadWithIsDelAtCountZeroUnloadsAtOnce) {
  NotePtr first = res.Load<Note>("Notes/a");
  res.UnloadAsset<Note>("Notes/a", true);
  EXPECT_EQ(eng::Assets::CachedCount(), 0u);
  NotePtr second = res.Load<Note>("Notes/a");
  // `first` keeps the old object alive, so the new one can't reuse its address and the comparison
  // is meaningful.
  EXPECT_NE(second, first);
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 1);
}

TEST_F(ResMgrTest, ReleasingMoreHoldsThanTakenIsAnErrorAndTheEntryStays) {
  res.Load<Note>("Notes/a");
  res.UnloadAsset<Note>("Notes/a");
  EXPECT_FALSE(capture.Contains("引用计数小于0了"));
  // The count goes 1, 0, then -1 here. Passing isDel shows that the unload needs a count of
  // exactly 0, not merely one below 1.
  res.UnloadAsset<Note>("Notes/a", true);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "引用计数小于0了，请检查使用和卸载是否配对执行"));
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), -1);
  res.UnloadUnusedAssets({});
  StepFrame();
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), -1) << "neither unload takes an entry below zero";
  EXPECT_EQ(eng::Assets::CachedCount(), 1u);
}

TEST_F(ResMgrTest, AMissingPathKeepsAnEmptyEntryThatLaterLoadsTryAgain) {
  EXPECT_EQ(res.Load<Note>("Notes/late"), nullptr);
  // A failed load takes a hold too, so callers pair it with an unload just like a successful one.
  EXPECT_EQ(res.GetRefCount<Note>("Notes/late"), 1);
  res.LoadAsync<Note>("Notes/missing", Record("missing"));
  StepFrame();
  EXPECT_EQ(calls, std::vector<std::string>{"missing:none"}) << "a background load that finds nothing says so";

  assets.Resource("Notes/late.txt", "late");
  // The entry for this path exists but is empty, so the request must start a new load and not
  // treat the key as loaded.
  res.LoadAsync<Note>("Notes/late", Record("async"));
  StepFrame();
  EXPECT_EQ(calls.back(), "async:late") << "an empty entry does not leave callbacks waiting for good";
  EXPECT_EQ(res.Load<Note>("Notes/late")->text, "late");
  // The failed load, the background load and the last load each added one hold, which makes 3.
  EXPECT_EQ(res.GetRefCount<Note>("Notes/late"), 3);
}

TEST_F(ResMgrTest, UnloadWithACallbackTakesItOffTheWaitingList) {
  // Both callbacks are kept in variables because UnloadAsset needs the same one again to find it
  // in the waiting list.
  Action<NotePtr> a = Record("A");
  Action<NotePtr> b = Record("B");
  res.LoadAsync<Note>("Notes/a", a);
  res.LoadAsync<Note>("Notes/a", b);
  // Releases B's hold together with its callback, so the count falls from 2 to 1 and A still gets
  // its note.
  res.UnloadAsset<Note>("Notes/a", false, b);
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 1);
  StepFrame();
  EXPECT_EQ(calls, std::vector<std::string>{"A:alpha"});
}

TEST_F(ResMgrTest, ClearDicDropsEveryEntryAndALoadInFlightDeliversNothing) {
  // The three keys cover an asset held outside, one known only to the caches and one still loading
  // when the clear comes.
  NotePtr held = res.Load<Note>("Notes/a");
  assets.Resource("Notes/c.txt", "gamma");
  res.Load<Note>("Notes/c");  // counted, but held by nobody outside
  assets.Resource("Notes/b.txt", "beta");
  res.LoadAsync<Note>("Notes/b", Record("B"));
  bool cleared = false;
  res.ClearDic([&] { cleared = true; });
  EXPECT_EQ(res.GetRefCount<Note>("Notes/a"), 0);
  EXPECT_EQ(res.GetRefCount<Note>("Notes/b"), 0);
  EXPECT_FALSE(cleared);
  StepFrame();
  EXPECT_TRUE(cleared);
  StepFrame();
  // The load of Notes/b ended after its entry was dropped, so there was nobody left to deliver to.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(res.GetRefCount<Note>("Notes/b"), 0) << "the finished load made no entry";
  // Loading straight from the engine after changing the file shows whether the engine's own copy
  // went, not only the ResMgr entry.
  assets.Resource("Notes/c.txt", "changed");
  EXPECT_EQ(eng::Assets::Load<Note>("Notes/c")->text, "changed") << "freed by the engine";
  EXPECT_EQ(eng::Assets::Load<Note>("Notes/a"), held) << "still held, so still cached";
}

TEST_F(ResMgrTest, RunTimeTypedFormsShareTheKeyButNotTheEntryKind) {
  const eng::AssetType* noteType = eng::AssetTypeOf<Note>();
  std::vector<eng::Asset> got;
  res.LoadAsync("Notes/a", noteType, [&](eng::Asset a) { got.push_back(a); });
  StepFrame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].As<Note>()->text, "alpha");

  // A typed load of the same path and type builds the same key but can't use the entry stored
  // there, so it returns null and logs an error.
  EXPECT_EQ(res.Load<Note>("Notes/a"), nullptr) << "the key holds a run-time typed entry";
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Notes/a_Note is cached as another asset type"));

  // One release reaches 0 here, so the refused typed load above took no hold.
  res.UnloadAsset("Notes/a", noteType, true);
  EXPECT_EQ(eng::Assets::CachedCount(), 0u) << "count 0 with isDel unloads";
  EXPECT_NE(res.Load<Note>("Notes/a"), nullptr) << "the key is free again";
}
