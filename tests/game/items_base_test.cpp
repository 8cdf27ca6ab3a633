// The common base: Init once before the first frame. The item base: contacts filtered by tag
// and turned into the item's operations, the same for a trigger area and a solid body; a
// box's log line names what hit it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RigidBody2D.hpp"
#include "items_fixture.hpp"
#include "objects/items/BoxObject.hpp"
#include "objects/items/ItemBaseObject.hpp"

using items_test::ItemWorld;

namespace {

// Records each call as "<what>:<object name or null>", prefixed with its own name.
class ProbeItem : public ItemBaseObject {
 public:
  std::vector<std::string>* events = nullptr;
  void ExcuteEffect(BaseObject* obj) override { record("excute", obj); }
  void ExitEffect(BaseObject* obj) override { record("exit", obj); }

 private:
  void record(const char* what, BaseObject* obj) {
    events->push_back(object().name() + "." + what + ":" + (obj ? obj->object().name() : std::string("null")));
  }
};

// Records its Init and its frames, to show their order.
class StartProbe : public BaseObject {
 public:
  std::vector<std::string> calls;
  void Init() override { calls.push_back("init"); }

 protected:
  void OnFrame() override { calls.push_back("frame"); }
};

struct Mover {
  const char* tag;
  bool baseObject;
};

// A small body that falls through a trigger area, then lands on a solid block.
eng::SceneObject* dropMover(const Mover& m) {
  eng::SceneObject* obj = ItemWorld::Solid("Mover", {0, 5}, {0.5f, 0.5f}, "Default");
  obj->setTag(m.tag);
  obj->AddComponent<eng::RigidBody2D>()->setFixedRotation(true);
  if (m.baseObject) obj->AddComponent<BaseObject>();
  return obj;
}

}  // namespace

TEST(ItemBase, BaseObjectRunsInitOnceBeforeItsFirstFrame) {
  ItemWorld world;
  auto* probe = eng::World::Get().CreateObject("Probe")->AddComponent<StartProbe>();
  EXPECT_TRUE(probe->calls.empty()) << "not at creation";
  world.Frames(3);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"init", "frame", "frame", "frame"}));
}

TEST(ItemBase, ContactsOfTheTaggedObjectReachTheItemAsTriggerAndAsSolidBody) {
  struct Case {
    Mover mover;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"Player", true}, {"Area.excute:Mover", "Area.exit:Mover", "Block.excute:Mover"}},
      {{"Player", false}, {"Area.excute:null", "Area.exit:null", "Block.excute:null"}},
      {{"Untagged", true}, {}},
  };
  for (const Case& c : cases) {
    ItemWorld world;
    std::vector<std::string> events;
    auto* area = ItemWorld::Item<ProbeItem>({0, 3}, {3, 1}, true);
    area->object().setName("Area");
    area->events = &events;
    auto* block = ItemWorld::Item<ProbeItem>({0, 0.25f}, {3, 0.5f}, false);
    block->object().setName("Block");
    block->events = &events;
    dropMover(c.mover);
    world.Frames(150);  // through the area, onto the block, and resting there
    EXPECT_EQ(events, c.expected) << "tag " << c.mover.tag << (c.mover.baseObject ? " with" : " without") << " a BaseObject";
  }
}

TEST(ItemBase, TagTypeNamesTheTagAndAnUnknownValueMatchesNothing) {
  ItemWorld world;
  std::vector<std::string> events;
  auto* block = ItemWorld::Item<ProbeItem>({0, 0.25f}, {3, 0.5f}, false);
  block->object().setName("Block");
  block->events = &events;
  EXPECT_EQ(block->CheckTag(), "Player");
  block->TagType = static_cast<E_TagType>(5);
  EXPECT_EQ(block->CheckTag(), "");
  dropMover({"Player", true});
  eng::SceneObject* blank = dropMover({"", true});
  blank->transform().setPosition({1, 5, 0});
  world.Frames(120);
  EXPECT_TRUE(events.empty());
}

TEST(ItemBase, BoxLogsWhatHitItAndLeavesTheCatAlone) {
  ItemWorld world;
  eng::log::Capture log;
  ItemWorld::Item<BoxObject>({0, 0.25f}, {3, 0.5f}, false);
  PlayerObject* cat = MakeCodeCat({0, 2});
  dropMover({"Player", false})->transform().setPosition({1, 5, 0});
  world.Frames(120);
  EXPECT_EQ(log.Count("触发Cat (PlayerObject)的攻击效果,然后播放摧毁动画"), 1u);
  EXPECT_EQ(log.Count("触发的攻击效果,然后播放摧毁动画"), 1u) << "a tagged object without a BaseObject";
  EXPECT_FLOAT_EQ(cat->CurValue, 0);
}
