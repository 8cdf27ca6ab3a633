// Contact events: delivered after the step to every component of both objects, trigger
// begin/stay/end, solid collision begin/end, and handlers that destroy or switch things.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collision2D.hpp"
#include "support/PhysicsScene.hpp"

using namespace eng;

namespace {

// Every Listener writes here, so the order of entries is the order in which events were delivered
// across objects. It outlives a single test, which is why each test clears it before building its
// scene.
std::vector<std::string> journal;

// Writes "<label>:<event>:<other object>" for every contact hook.
class Listener : public Component {
 public:
  std::string label;
  // Makes both begin hooks destroy the object they were told about, to provoke destruction in the
  // middle of event delivery.
  bool destroyOtherOnBegin = false;
  bool sawLockedWorld = false;
  // A copy taken at the latest solid begin. An end event doesn't overwrite it, so tests can
  // inspect the collision after the steps have run.
  Collision2D lastCollision;
  void Note(const char* what, Collider2D& other) {
    // The flag is sticky: one event arriving while the Box2D world is locked leaves it true for
    // the rest of the test.
    sawLockedWorld |= PhysicsWorld::Get().box2d().IsLocked();
    journal.push_back(label + ":" + what + ":" + other.object().name());
  }
  void OnTriggerBegin(Collider2D& other) override {
    // The entry is written first because it reads the other object's name, which must happen
    // before that object is destroyed.
    Note("enter", other);
    if (destroyOtherOnBegin) World::Get().Destroy(&other.object());
  }
  void OnTriggerStay(Collider2D& other) override { Note("stay", other); }
  void OnTriggerEnd(Collider2D& other) override { Note("exit", other); }
  void OnCollisionBegin(const Collision2D& c) override {
    Note("hit", *c.other);
    lastCollision = c;
    if (destroyOtherOnBegin) World::Get().Destroy(&c.otherObject());
  }
  void OnCollisionEnd(const Collision2D& c) override { Note("part", *c.other); }
};

Listener* listen(SceneObject* obj, const std::string& label) {
  auto* l = obj->AddComponent<Listener>();
  l->label = label;
  return l;
}

// Compares whole entries, label and event and name, so "area:enter:Crate" never counts for
// "crate:enter:Area". Each comparison adds 0 or 1.
size_t count(const std::string& entry) {
  size_t n = 0;
  for (auto& e : journal) n += e == entry;
  return n;
}

}  // namespace

using PhysicsContacts = PhysicsScene;

TEST_F(PhysicsContacts, TriggerBeginStayAndEndReachBothSidesAfterTheStep) {
  journal.clear();
  SceneObject* area = Box("Area", {0, 0}, {4, 2}, "Default", false, true);
  SceneObject* crate = Box("Crate", {0, 3}, {1, 1}, "Default", true);
  Listener* a = listen(area, "area");
  listen(crate, "crate");
  // Constant speed without gravity makes the crossing countable. The crate touches when its centre
  // reaches y = 1.5 and leaves at y = -1.5, so 150 steps carry it well past the area.
  crate->GetComponent<RigidBody2D>()->setVelocity({0, -5});
  crate->GetComponent<RigidBody2D>()->setGravityScale(0);
  Steps(150);
  EXPECT_EQ(count("area:enter:Crate"), 1u);
  EXPECT_EQ(count("crate:enter:Area"), 1u);
  EXPECT_EQ(count("area:exit:Crate"), 1u);
  EXPECT_EQ(count("crate:exit:Area"), 1u);
  // Inside for (2 + 1) units at 5 per second: about 30 steps, one stay per step after the first.
  EXPECT_GE(count("area:stay:Crate"), 25u);
  // The upper bound catches stays delivered twice per step, the lower one catches skipped steps.
  // The slack covers the steps at either edge.
  EXPECT_LE(count("area:stay:Crate"), 32u);
  EXPECT_FALSE(a->sawLockedWorld) << "no event arrives while Box2D is stepping";
  // Gives the index of the first matching entry, or the journal's size if there is none, so a
  // missing event compares as later than every real one.
  auto first = [&](const std::string& e) { return std::find(journal.begin(), journal.end(), e) - journal.begin(); };
  EXPECT_LT(first("area:enter:Crate"), first("area:stay:Crate"));
  EXPECT_LT(first("area:stay:Crate"), first("area:exit:Crate"));
  EXPECT_TRUE(journal.back() == "area:exit:Crate" || journal.back() == "crate:exit:Area") << "nothing after the end";
}

TEST_F(PhysicsContacts, CollisionsReportTheOtherSideAndWhereTheyMet) {
  journal.clear();
  SceneObject* ground = Box("Ground", {0, 0}, {10, 1}, "Ground");
  SceneObject* crate = Box("Crate", {0, 2}, {1, 1}, "Default", true);
  Listener* g = listen(ground, "ground");
  Listener* c = listen(crate, "crate");
  Steps(60);
  // Exactly one begin per side: the crate goes on resting on the ground for the remaining steps,
  // and that must not be reported as a new hit.
  EXPECT_EQ(count("ground:hit:Crate"), 1u);
  EXPECT_EQ(count("crate:hit:Ground"), 1u);
  EXPECT_EQ(c->lastCollision.self, crate->GetComponent<BoxCollider2D>());
  EXPECT_EQ(&c->lastCollision.otherObject(), ground);
  // The ground was built without a body of its own, so there is no rigid body to report, although
  // the other object and collider are known.
  EXPECT_EQ(c->lastCollision.otherRigidbody(), nullptr);
  EXPECT_NEAR(c->lastCollision.normal.y, -1.0f, 1e-3f) << "from the crate towards the ground";
  EXPECT_NEAR(g->lastCollision.normal.y, 1.0f, 1e-3f);
  // The velocity is that of the other side as seen from the receiver. The crate falls with
  // negative y and the ground stands still, so the crate sees a positive y and the ground sees the
  // same value negated.
  EXPECT_GT(c->lastCollision.relativeVelocity.y, 1.0f) << "the ground comes up at the falling crate";
  EXPECT_NEAR(g->lastCollision.relativeVelocity.y, -c->lastCollision.relativeVelocity.y, 1e-5f);
  // A box landing flat touches along its whole lower edge, which gives two contact points. Both
  // lie at the ground's top, y = 0 + 1/2 = 0.5.
  EXPECT_EQ(c->lastCollision.pointCount, 2);
  EXPECT_NEAR(c->lastCollision.points[0].y, 0.5f, 0.02f);

  // Moving the transform lifts the crate's lower edge to 4.5, far from the ground's top at 0.5.
  // The contact ends through the following steps, not through the move itself.
  crate->transform().setPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(count("ground:part:Crate"), 1u);
  EXPECT_EQ(count("crate:part:Ground"), 1u);
  EXPECT_EQ(count("ground:stay:Crate"), 0u) << "solid contacts have no stay";
}

TEST_F(PhysicsContacts, AHandlerThatDestroysTheOtherObjectIsSafe) {
  journal.clear();
  SceneObject* trap = Box("Trap", {0, 0}, {4, 4}, "Default", false, true);
  Listener* t = listen(trap, "trap");
  t->destroyOtherOnBegin = true;
  SceneObject* victim = Box("Victim", {0, 0}, {1, 1}, "Default", true);
  listen(victim, "v1");
  // Two listeners on one victim show that none of its components is called once the trap's handler
  // has destroyed it.
  listen(victim, "v2");
  // The reference turns false when its object is destroyed, so it can be tested afterwards where
  // the raw pointer must not be used.
  Ref<SceneObject> gone(victim);
  // A second victim in the same step, and a solid pair whose handler destroys too.
  SceneObject* other = Box("Other", {1, 0}, {1, 1}, "Default", true);
  SceneObject* floor = Box("Floor", {20, 0}, {10, 1}, "Ground");
  listen(floor, "floor")->destroyOtherOnBegin = true;
  // The rock's lower edge starts at 0.7, a gap of 0.2 above the floor's top at 0.5. It has to fall
  // first, so its destruction is checked only after the longer run of steps.
  SceneObject* rock = Box("Rock", {20, 1.2f}, {1, 1}, "Default", true);
  Ref<SceneObject> rockRef(rock);
  Steps(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(count("trap:enter:Victim"), 1u);
  EXPECT_EQ(count("trap:enter:Other"), 1u);
  // The trap goes first (it was made first); the victims' own handlers must not run on the
  // destroyed object.
  EXPECT_EQ(count("v1:enter:Trap") + count("v2:enter:Trap"), 0u);
  Steps(30);
  EXPECT_FALSE(rockRef);
  EXPECT_EQ(count("trap:exit:Victim"), 0u) << "a destroyed object doesn't leave, it is gone";
  EXPECT_EQ(count("trap:stay:Victim"), 0u);
  World::Get().EndFrame();  // memory reclaimed; later steps must not touch it
  Steps(5);
  (void)other;
}

TEST_F(PhysicsContacts, SwitchingAColliderOffEndsItsContacts) {
  journal.clear();
  SceneObject* fire = Box("Fire", {0, 0}, {2, 2}, "Default", false, true);
  listen(fire, "fire");
  SceneObject* cat = Box("Cat", {0, 0}, {1, 1}, "Player", true);
  // Without gravity the cat stays inside the fire, so every enter and exit below comes from
  // switching the collider and not from movement.
  cat->GetComponent<RigidBody2D>()->setGravityScale(0);
  listen(cat, "cat");
  Steps(3);
  ASSERT_EQ(count("fire:enter:Cat"), 1u);
  fire->GetComponent<BoxCollider2D>()->setEnabled(false);
  Steps(1);
  EXPECT_EQ(count("fire:exit:Cat"), 1u) << "the fire's own object still hears of it";
  EXPECT_EQ(count("cat:exit:Fire"), 1u);
  // The count is remembered rather than fixed, because only its standing still matters once the
  // collider is off.
  size_t stays = count("fire:stay:Cat");
  Steps(3);
  EXPECT_EQ(count("fire:stay:Cat"), stays);
  fire->GetComponent<BoxCollider2D>()->setEnabled(true);
  Steps(1);
  EXPECT_EQ(count("fire:enter:Cat"), 2u) << "lit again, it is entered again";

  // Changing the shape, or off and on again within a step, is no new contact.
  fire->GetComponent<BoxCollider2D>()->setSize({3, 3});
  // Both calls happen before the next step, so the step finds the collider enabled as it was
  // before and the running contact goes on: still two enters and one exit.
  fire->GetComponent<BoxCollider2D>()->setEnabled(false);
  fire->GetComponent<BoxCollider2D>()->setEnabled(true);
  Steps(2);
  EXPECT_EQ(count("fire:enter:Cat"), 2u);
  EXPECT_EQ(count("fire:exit:Cat"), 1u);

  // A trigger that becomes solid: the trigger contact ends and a collision begins.
  fire->GetComponent<BoxCollider2D>()->setTrigger(false);
  Steps(1);
  // The second exit belongs to this change; the first came from switching the collider off. The
  // pair still overlaps, so the same step also begins a solid collision.
  EXPECT_EQ(count("fire:exit:Cat"), 2u);
  EXPECT_EQ(count("fire:hit:Cat"), 1u);
}

TEST_F(PhysicsContacts, ChildCollidersReportToTheirObjectAndToTheBody) {
  journal.clear();
  SceneObject* cat = World::Get().CreateObject("Cat");
  // The cat has a body but no collider, while the feet below have a collider but no body.
  // Parenting joins the two, and one contact of the feet must then reach the listeners on both
  // objects.
  cat->AddComponent<RigidBody2D>()->setGravityScale(0);
  listen(cat, "body");
  SceneObject* feet = Box("Feet", {0, 0}, {1, 1});
  feet->transform().SetParent(&cat->transform());
  listen(feet, "feet");
  SceneObject* coin = Box("Coin", {0, 0}, {0.5f, 0.5f}, "Default", false, true);
  Steps(1);
  EXPECT_EQ(count("feet:enter:Coin"), 1u);
  EXPECT_EQ(count("body:enter:Coin"), 1u);
  (void)coin;
}
