// One engine per run: its own world and parts, made on first use and dropped with it, while
// the engine before it comes back untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/text/Font.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/time/Time.hpp"
#include "support/TempAssets.hpp"

using namespace eng;

namespace {

// Starts at 0, so a test can tell a newly made part from one that was already used: 7 is written
// in one engine and 0 is read in the next.
struct Counter {
  int value = 0;
};

// Shared by the destructors of Part and lives longer than any engine in a test, so names can still
// be read once the engine that owned the parts is gone. Nothing empties it between tests; whoever
// reads it must clear it first.
std::vector<std::string>& gone() {
  static std::vector<std::string> g;
  return g;
}

// Writes its name into gone() when destroyed, which makes the drop order visible. The default name
// lets an engine make one with no arguments.
struct Part {
  explicit Part(std::string n = "part") : name(std::move(n)) {}
  ~Part() { gone().push_back(name); }
  std::string name;
};

// A type of its own, because Get tells parts apart by type: a second Get<Part>() would not give a
// second object. It adds no destructor, so one object still leaves one name, "later".
struct Later : Part {
  Later() : Part("later") {}
};

}  // namespace

TEST(EngineContext, ASecondEngineStartsFromNothingAndTheFirstComesBack) {
  Engine& outer = Engine::Current();
  World::Get().CreateObject("Outer");
  outer.Get<Counter>().value = 7;
  // Keeps the address, so the end of the test can tell whether the very same physics world is back
  // and not an equal new one. The outer world stays alive meanwhile, so the inner one cannot reuse
  // its address.
  PhysicsWorld* outerPhysics = &PhysicsWorld::Get();
  {
    // The inner scope is what ends this engine: its destructor hands Current() back to the outer
    // engine, with no call from the test.
    Engine run;
    run.MakeCurrent();
    EXPECT_EQ(&Engine::Current(), &run);
    EXPECT_EQ(World::Get().Find("Outer"), nullptr) << "a fresh world";
    EXPECT_EQ(Engine::Current().Get<Counter>().value, 0) << "a fresh part";
    EXPECT_NE(&PhysicsWorld::Get(), outerPhysics);
    World::Get().CreateObject("Inner");
  }
  EXPECT_EQ(&Engine::Current(), &outer);
  EXPECT_NE(World::Get().Find("Outer"), nullptr);
  EXPECT_EQ(World::Get().Find("Inner"), nullptr);
  EXPECT_EQ(outer.Get<Counter>().value, 7);
  EXPECT_EQ(&PhysicsWorld::Get(), outerPhysics);
}

TEST(EngineContext, EndingClearsTheWorldThenRunsItsHooksLastFirstThenDropsItsPartsNewestFirst) {
  gone().clear();
  // Declared before the engine because the hooks hold it by reference, and they may run as late as
  // the engine's destructor.
  std::vector<std::string> order;
  {
    Engine run;
    run.MakeCurrent();
    run.Get<Part>();
    run.Get<Later>();
    World::Get().CreateObject("Thing");
    // Reads the world from inside the hook, so the text it leaves proves whether the objects were
    // cleared before the hooks began. Added first, it is due last.
    run.AtEnd([&] { order.push_back(World::Get().roots().empty() ? "first hook, world empty" : "first hook, world full"); });
    run.AtEnd([&] {
      order.push_back("second hook");
      // A hook may add another while the engine is ending. The new one is then the latest, so it
      // runs before the older hooks still waiting: second, added, first.
      run.AtEnd([&] { order.push_back("added while ending"); });
    });
    run.End();
    EXPECT_EQ(order, (std::vector<std::string>{"second hook", "added while ending", "first hook, world empty"}));
    EXPECT_TRUE(gone().empty()) << "the parts outlive End, for the modules closing after it";
    run.End();
    EXPECT_EQ(order.size(), 3u) << "End runs once";
  }
  // Part was made before Later, so the names come out reversed. They appear after the scope
  // closes, since End() itself left gone() empty.
  EXPECT_EQ(gone(), (std::vector<std::string>{"later", "part"}));
}

namespace {

// Leaves a mark on every kind of state an engine keeps.
void Dirty(std::shared_ptr<AssetRequest>& pending) {
  // One frame of 0.5 s runs before the scale changes, which is where ExpectDirty gets its frame
  // count of 1 and unscaled time of 0.5.
  Time::BeginFrame(0.5f);
  Time::setTimeScale(0.25f);
  Time::BeginPhysicsStep();
  Application::setTargetFrameRate(30);
  Application::setVSyncCount(0);
  Application::setRunInBackground(false);
  Application::Quit();
  Input::SetKey("space", true);
  // Far enough off centre to count as a held key too, which ExpectDirty reads as "pad:leftx+".
  Input::SetPadAxis("leftx", 0.75f);
  Input::TouchDown(3, {10, 20});
  Input::TypeText("猫");
  // Static because the engine is given a bare pointer that is still read after this function
  // returns.
  static InputRecorder recorder;
  SetActiveRecorder(&recorder);
  // Loaded at once, so it is the single cached asset ExpectDirty counts. The request for Notes/b
  // below is still waiting at that point and adds nothing yet.
  ASSERT_NE(Assets::Load<Note>("Notes/a"), nullptr);
  Assets::AddCatalogRoot("/nowhere");
  pending = Assets::LoadAsync<Note>("Notes/b");
  Font::Default().AtSize(20).Get(U'猫');
  std::shared_ptr<Sprite> dot = SpriteCache::Get().Load("Pics/dot");
  ASSERT_NE(dot, nullptr);
  SDL_FRect src;
  // Asking for the texture is what draws the SVG and brings the raster count to 1. The rectangle
  // is filled in by the call and not used here.
  dot->TextureAt(0, src);
}

// True when nothing of Dirty() is seen.
void ExpectFresh(const char* when) {
  // Adds the caller's words to each failure, as the same checks run for three different engines.
  SCOPED_TRACE(when);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_EQ(Time::unscaledTime(), 0.0f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Time::inPhysicsStep());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::vSyncCount(), 1);
  EXPECT_TRUE(Application::runInBackground());
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_FALSE(Input::GetKey("space"));
  EXPECT_FALSE(Input::GetKeyDown("space"));
  EXPECT_EQ(Input::GetPadAxis("leftx"), 0.0f);
  EXPECT_FALSE(Input::GetKey("pad:leftx+"));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::textEdits().empty());
  EXPECT_EQ(ActiveRecorder(), nullptr);
  EXPECT_EQ(Assets::CachedCount(), 0u);
  EXPECT_EQ(Assets::CatalogRoots().size(), 1u) << "the shipped catalogue alone";
  EXPECT_EQ(Font::Default().AtSize(20).size(), 0u) << "no glyph measured yet";
  EXPECT_EQ(TextureCache::Get().size(), 0u);
  EXPECT_EQ(TextureCache::Get().rasterCount(), 0);
}

// Holds as long as no frame begins after Dirty(): "space" must still read as newly pressed, and a
// BeginFrame would end that.
void ExpectDirty(const char* when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_EQ(Time::unscaledTime(), 0.5f);
  EXPECT_EQ(Time::timeScale(), 0.25f);
  EXPECT_TRUE(Time::inPhysicsStep());
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("pad:leftx+"));
  EXPECT_EQ(Input::touchCount(), 1);
  // Stops here on a wrong count, since the next line reads the first element.
  ASSERT_EQ(Input::textEdits().size(), 1u);
  EXPECT_EQ(Input::textEdits()[0].text, "猫");
  EXPECT_NE(ActiveRecorder(), nullptr);
  EXPECT_EQ(Assets::CachedCount(), 1u);
  EXPECT_EQ(Assets::CatalogRoots().size(), 2u);
  EXPECT_EQ(Font::Default().AtSize(20).size(), 1u);
  EXPECT_EQ(TextureCache::Get().size(), 1u);
  EXPECT_EQ(TextureCache::Get().rasterCount(), 1);
}

}  // namespace

TEST(EngineContext, NothingOfOneRunReachesTheNext) {
  TempAssets assets;
  assets.Resource("Notes/a.txt", "alpha");
  assets.Resource("Notes/b.txt", "beta");
  assets.Resource("Pics/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#f00"/></svg>)");
  {
    Engine first;
    first.MakeCurrent();
    ExpectFresh("a first engine");
    // Declared after the engine, so this reference to the request is let go before the engine
    // ends.
    std::shared_ptr<AssetRequest> pending;
    Dirty(pending);
    {
      Engine inner;
      inner.MakeCurrent();
      ExpectFresh("an engine inside the first");
      Assets::Tick();
      EXPECT_FALSE(pending->isDone()) << "the first engine's load waits for its own tick";
    }
    ExpectDirty("the first engine back");
    // Ticked after ExpectDirty, whose count of one cached asset is taken while this load is still
    // pending.
    Assets::Tick();
    EXPECT_TRUE(pending->succeeded());
  }
  Engine second;
  second.MakeCurrent();
  ExpectFresh("an engine after the first");
}
