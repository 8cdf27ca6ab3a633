// Singleton bases: creation on first request, nested creation, retry after a failed constructor,
// a fresh manager with each engine.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/World.hpp"
#include "framework/singleton/BaseManager.hpp"
#include "framework/singleton/SingletonAutoMono.hpp"
#include "framework/singleton/SingletonMono.hpp"

namespace {

// Both counts run for the whole process and are not reset, while the tests expect exact totals;
// another test that makes InnerMgr or FlakyMgr would shift them.
int innerCreated = 0;
int flakyAttempts = 0;

class InnerMgr : public BaseManager<InnerMgr> {
  // The constructor is private, so the base needs friendship to build the one instance.
  friend class BaseManager<InnerMgr>;
  InnerMgr() { ++innerCreated; }
};

class OuterMgr : public BaseManager<OuterMgr> {
 public:
  InnerMgr* inner;

 private:
  friend class BaseManager<OuterMgr>;
  // Runs while OuterMgr is itself still being created, so Instance() has to allow a request for
  // another manager from inside a constructor.
  OuterMgr() : inner(InnerMgr::Instance()) {}
};

class FlakyMgr : public BaseManager<FlakyMgr> {
  friend class BaseManager<FlakyMgr>;
  FlakyMgr() {
    // The count goes up before the throw: attempt 1 fails, attempt 2 finds 2 and completes.
    if (++flakyAttempts == 1) throw std::runtime_error("first try fails");
  }
};

class Hub : public SingletonAutoMono<Hub> {};
URGE_COMPONENT(Hub);

class Placed : public SingletonMono<Placed> {};
URGE_COMPONENT(Placed);

}  // namespace

TEST(Singletons, ManagerIsCreatedOnceAndMayCreateAnotherInItsConstructor) {
  OuterMgr* a = OuterMgr::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, OuterMgr::Instance());
  EXPECT_EQ(a->inner, InnerMgr::Instance());
  EXPECT_EQ(innerCreated, 1);
}

TEST(Singletons, FailedConstructorReachesTheCallerAndTheNextRequestTriesAgain) {
  EXPECT_THROW(FlakyMgr::Instance(), std::runtime_error);
  FlakyMgr* m = FlakyMgr::Instance();
  EXPECT_NE(m, nullptr);
  EXPECT_EQ(flakyAttempts, 2);
}

TEST(Singletons, AutoMonoMakesAKeptObjectNamedAfterItsClassAndReplacesADestroyedOne) {
  Hub* first = Hub::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().name(), "Hub");
  EXPECT_TRUE(first->object().keptAcrossLoads());
  EXPECT_EQ(Hub::Instance(), first);
  eng::World::Get().Destroy(&first->object());
  Hub* second = Hub::Instance();
  ASSERT_NE(second, nullptr);
  // A live component rules out that the destroyed one was handed back.
  EXPECT_TRUE(second->alive());
}

TEST(Singletons, SecondPlacedComponentRemovesItselfButNotItsObject) {
  auto& w = eng::World::Get();
  Placed* first = w.CreateObject("A")->AddComponent<Placed>();
  eng::SceneObject* bObj = w.CreateObject("B");
  Placed* second = bObj->AddComponent<Placed>();
  EXPECT_EQ(Placed::Instance(), first);
  // No frame is stepped after AddComponent, so the duplicate has already removed itself by the
  // time that call returns.
  EXPECT_FALSE(second->alive());
  EXPECT_TRUE(bObj->alive());
  EXPECT_TRUE(first->object().keptAcrossLoads());
}

namespace {

int runMgrsGone = 0;

class RunMgr : public BaseManager<RunMgr> {
 public:
  int value = 0;
  // Counts deletions, which a test could not otherwise see once the manager is gone.
  ~RunMgr() { ++runMgrsGone; }

 private:
  friend class BaseManager<RunMgr>;
  RunMgr() = default;
};

}  // namespace

TEST(Singletons, AManagerGoesWithTheEngineItWasMadeOnAndTheNextRunMakesAFreshOne) {
  {
    eng::Engine run;
    run.MakeCurrent();
    RunMgr::Instance()->value = 5;
    ASSERT_NE(Hub::Instance(), nullptr);
    EXPECT_EQ(RunMgr::Instance()->value, 5);
    run.End();
    // Checked while `run` is still in scope, so the deletion comes from End() and not from the
    // engine's destructor.
    EXPECT_EQ(runMgrsGone, 1) << "ending the engine deletes the manager";
  }
  eng::Engine next;
  next.MakeCurrent();
  // The first run left 5 here; 0 can only come from a newly built RunMgr.
  EXPECT_EQ(RunMgr::Instance()->value, 0) << "a fresh manager";
  Hub* hubAfter = Hub::Instance();
  ASSERT_NE(hubAfter, nullptr);
  EXPECT_EQ(eng::World::Get().Find("Hub"), &hubAfter->object()) << "the kept object is made again in the new world";
}
