// Scene objects, component hooks and their order, destruction and references.
#include <gtest/gtest.h>

#include "support/Frames.hpp"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"

using namespace eng;

namespace {

// Shared by the tests in this file and filled by Recorder's hooks in the order they run. A test
// that compares it must clear it first, or it sees entries from earlier tests.
std::vector<std::string> journal;

// Writes one line per hook as "label.hook", so that a test can compare the whole sequence of calls
// as a list of strings.
class Recorder : public Component {
 public:
  std::string label = "r";
  void OnCreate() override { journal.push_back(label + ".create"); }
  void OnEnabled() override { journal.push_back(label + ".enable"); }
  void OnDisabled() override { journal.push_back(label + ".disable"); }
  void OnStart() override { journal.push_back(label + ".start"); }
  void OnFrame() override { journal.push_back(label + ".frame"); }
  void OnPhysicsStep() override { journal.push_back(label + ".step"); }
  void OnAfterFrame() override { journal.push_back(label + ".after"); }
  void OnDestroyed() override { journal.push_back(label + ".destroyed"); }
};

// Destroys another object from its frame hook.
class Killer : public Component {
 public:
  // A Ref reads as null once its object is destroyed, where a raw pointer would dangle. The hook
  // runs again on the next frame, and Destroy is then called with null.
  Ref<SceneObject> victim;
  void OnFrame() override { World::Get().Destroy(victim.get()); }
};

class Made : public Recorder {
 public:
  // The label is set in the constructor because on an active object AddComponent runs the create
  // and enable hooks before it returns. Setting it afterwards would leave "r" in the first
  // entries.
  Made() { label = "m"; }
};

// Makes a recorded object from its first physics step, as a contact handler might.
class StepSpawner : public Component {
 public:
  // Limits the spawning to one object, though the hook runs at each physics step.
  bool done = false;
  void OnPhysicsStep() override {
    if (done) return;
    done = true;
    World::Get().CreateObject("made")->AddComponent<Made>();
  }
};

}  // namespace

// The object appears during the first frame's physics step, too late to get that step itself, but
// is started before the frame hooks of the same frame. Its first step therefore comes in the
// second frame, and start appears only once.
TEST(CoreObjects, AComponentMadeInAPhysicsStepStartsOnceBeforeItsFirstFrame) {
  journal.clear();
  World::Get().CreateObject("spawner")->AddComponent<StepSpawner>();
  StepFrame();
  StepFrame();
  std::vector<std::string> expected = {"m.create", "m.enable", "m.start", "m.frame", "m.after", "m.step", "m.frame", "m.after"};
  EXPECT_EQ(journal, expected);
}

// Create and enable run inside AddComponent. Each StepFrame here then gives one physics step, one
// frame call and one after-frame call, with start ahead of them the first time only.
TEST(CoreObjects, HooksRunInEngineOrder) {
  journal.clear();
  SceneObject* obj = World::Get().CreateObject("a");
  obj->AddComponent<Recorder>();
  StepFrame();
  StepFrame();
  std::vector<std::string> expected = {"r.create", "r.enable", "r.start", "r.step", "r.frame",
                                       "r.after",  "r.step",   "r.frame", "r.after"};
  EXPECT_EQ(journal, expected);
}

TEST(CoreObjects, DeactivationDisablesSubtreeAndCreationWaitsForActivation) {
  journal.clear();
  SceneObject* parent = World::Get().CreateObject("parent");
  parent->SetActive(false);
  SceneObject* child = World::Get().CreateObject("child", &parent->transform());
  // The label can be set after adding here, because the parent is inactive and no hook has run
  // yet.
  child->AddComponent<Recorder>()->label = "c";
  EXPECT_TRUE(journal.empty()) << "hooks wait until the object is active";
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // The waiting hooks run inside SetActive itself, without a frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable"}));
  StepFrame();
  parent->SetActive(false);
  StepFrame();
  // The disable entry was written before the last StepFrame, so it is still the final one only if
  // that frame called no hook.
  EXPECT_EQ(journal.back(), "c.disable") << "an inactive subtree gets no frame calls";
}

TEST(CoreObjects, DestroyedObjectReadsAsAbsentAtOnceAndDelayedDestroyWaitsForGameTime) {
  journal.clear();
  SceneObject* obj = World::Get().CreateObject("a");
  Recorder* r = obj->AddComponent<Recorder>();
  Ref<SceneObject> objRef(obj);
  Ref<Recorder> compRef(r);
  // Destruction takes effect within this call: both refs turn empty and the destroyed hook has
  // run, although the memory is reclaimed only by the next frame.
  World::Get().Destroy(obj);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(journal.back(), "r.destroyed");
  StepFrame();  // memory reclaimed; the refs still read absent
  EXPECT_EQ(objRef.get(), nullptr);

  SceneObject* later = World::Get().CreateObject("later");
  Ref<SceneObject> laterRef(later);
  // The delay counts game time. After the first 0.3 s the object is still there, and after the
  // second, at 0.6 s, the 0.5 s have passed.
  World::Get().Destroy(later, 0.5f);
  StepFrame(0.3f);
  EXPECT_TRUE(laterRef);
  StepFrame(0.3f);
  EXPECT_FALSE(laterRef);
}

// The victim is removed while the world is running frame hooks, so that pass must cope with a
// component vanishing under it. The second frame checks that nothing still calls the reclaimed
// object and that the killer lives on.
TEST(CoreObjects, DestroyingAnotherObjectDuringTheFrameIsSafe) {
  SceneObject* victim = World::Get().CreateObject("victim");
  victim->AddComponent<Recorder>();
  SceneObject* killer = World::Get().CreateObject("killer");
  killer->AddComponent<Killer>()->victim = Ref<SceneObject>(victim);
  StepFrame();
  StepFrame();
  EXPECT_EQ(World::Get().Find("victim"), nullptr);
  EXPECT_NE(World::Get().Find("killer"), nullptr);
}

TEST(CoreObjects, FindByNamePathAndTagSkipsInactiveObjects) {
  SceneObject* root = World::Get().CreateObject("Canvas");
  SceneObject* mid = World::Get().CreateObject("Middle", &root->transform());
  mid->setTag("PlayerUI");
  SceneObject* hidden = World::Get().CreateObject("Hidden", &root->transform());
  hidden->SetActive(false);
  EXPECT_EQ(World::Get().Find("Middle"), mid);
  EXPECT_EQ(World::Get().Find("Canvas/Middle"), mid);
  EXPECT_EQ(World::Get().Find("Hidden"), nullptr);
  EXPECT_EQ(World::Get().FindWithTag("PlayerUI"), mid);
  // Tags must match in full: "Player" is the beginning of "PlayerUI" and must still find nothing.
  EXPECT_EQ(World::Get().FindWithTag("Player"), nullptr);
  EXPECT_EQ(root->transform().Find("Hidden"), &hidden->transform()) << "transform lookup sees inactive children";
}

TEST(CoreObjects, WorldPositionFollowsParentAndReparentingKeepsIt) {
  SceneObject* parent = World::Get().CreateObject("p");
  parent->transform().setLocalPosition({10, 5});
  parent->transform().setLocalScale({2, 2});
  SceneObject* child = World::Get().CreateObject("c", &parent->transform());
  child->transform().setLocalPosition({1, 1});
  // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 = 12
  // and 5 + 2 * 1 = 7.
  EXPECT_FLOAT_EQ(child->transform().position().x, 12);
  EXPECT_FLOAT_EQ(child->transform().position().y, 7);
  // Leaving the parent keeps the place in the world by rewriting the local values: position 12, 7
  // and scale 2.
  child->transform().SetParent(nullptr);
  EXPECT_FLOAT_EQ(child->transform().position().x, 12);
  EXPECT_FLOAT_EQ(child->transform().localScale().x, 2);
  // Passing false keeps the local values instead, so the object moves: its local x of 12 now gives
  // 10 + 2 * 12 = 34.
  child->transform().SetParent(&parent->transform(), false);
  EXPECT_FLOAT_EQ(child->transform().position().x, 10 + 2 * 12);
}

namespace {
// Names in sibling order, so that an order can be compared as a plain list and a failure prints
// readably.
std::vector<std::string> childNames(const Transform& t) {
  std::vector<std::string> names;
  for (Transform* c : t.children()) names.push_back(c->object().name());
  return names;
}
std::vector<std::string> rootNames() {
  std::vector<std::string> names;
  for (SceneObject* r : World::Get().roots()) names.push_back(r->name());
  return names;
}
}  // namespace

// Mixes removals, moves and additions to check that the order of siblings, the counts and the
// indices agree after each group of changes. The children go from a b c d e to a c e once b and d
// have left, then to c e a, and end as c e a f.
TEST(CoreObjects, SiblingOrderSurvivesRemovalsAndMovesInTheMiddle) {
  World& world = World::Get();
  SceneObject* list = world.CreateObject("list");
  std::vector<SceneObject*> items;
  for (const char* name : {"a", "b", "c", "d", "e"}) items.push_back(world.CreateObject(name, &list->transform()));
  SceneObject* tail = world.CreateObject("tail");

  world.Destroy(items[1]);                   // b, from the middle
  items[3]->transform().SetParent(nullptr);  // d becomes the last root
  items[0]->transform().SetAsLastSibling();  // a moves behind e
  SceneObject* f = world.CreateObject("f", &list->transform());
  EXPECT_EQ(childNames(list->transform()), (std::vector<std::string>{"c", "e", "a", "f"}));
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"list", "tail", "d"}));
  EXPECT_EQ(list->transform().childCount(), 4u);
  EXPECT_EQ(list->transform().GetChild(1), &items[4]->transform());
  EXPECT_EQ(items[2]->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(f->transform().GetSiblingIndex(), 3);
  EXPECT_EQ(items[3]->transform().GetSiblingIndex(), 2) << "a root's index counts among the roots";

  // Back and forth between lists, and removals from both ends.
  items[3]->transform().SetParent(&list->transform());
  world.Destroy(tail);
  world.Destroy(items[2]);
  world.Destroy(f);
  EXPECT_EQ(childNames(list->transform()), (std::vector<std::string>{"e", "a", "d"}));
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"list"}));
  EXPECT_EQ(items[3]->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(list->transform().GetSiblingIndex(), 0);
  // Reading a destroyed object is possible here only because no frame has ended since; after the
  // StepFrame below, its memory is gone.
  EXPECT_EQ(tail->transform().GetSiblingIndex(), -1) << "a destroyed root is listed nowhere";

  // The first of two namesakes in hierarchy order is found; once it goes, the next one.
  SceneObject* twin1 = world.CreateObject("twin");
  SceneObject* twin2 = world.CreateObject("twin");
  EXPECT_EQ(world.Find("twin"), twin1);
  world.Destroy(twin1);
  EXPECT_EQ(world.Find("twin"), twin2);
  // Reclaims the destroyed objects. The lists must read the same before and after, as the objects
  // had already left them when they were destroyed.
  StepFrame();
  EXPECT_EQ(childNames(list->transform()), (std::vector<std::string>{"e", "a", "d"}));
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"list", "twin"}));
}
