// The enemy templates as levels use them: each builds without errors with its art, its layer
// and its enemy component; the thrower's animator walks, throws and faces by "Dir"; the
// frog's faces its way.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/enemies/DudeBulletObject.hpp"
#include "objects/enemies/DudeObject.hpp"
#include "objects/enemies/RunFrogObject.hpp"
#include "support/HeadlessApp.hpp"
#include "template_stage.hpp"

namespace {

using Menu = TemplateStage;

// Requires a child named "Body" that carries the sprite renderer; the lookups are not checked for
// null.
eng::SpriteRenderer& BodySprite(eng::SceneObject& enemy) {
  return *enemy.transform().Find("Body")->object().GetComponent<eng::SpriteRenderer>();
}

}  // namespace

// The component is fetched through the shared base ItemBaseObject and then named by the registry,
// so one loop can check three different classes.
TEST(EnemyTemplates, EachBuildsWithItsArtLayerAndComponent) {
  struct Case {
    const char* path;
    const char* component;
    const char* layer;
  };
  const Case cases[] = {{"Enemies/Dude", "DudeObject", "Monster"},
                        {"Enemies/Frog", "RunFrogObject", "Item"},
                        {"Enemies/DudeBullet", "DudeBulletObject", "Bullet"}};
  Menu menu;
  // Set up before the first template is built, so that errors logged while building count too.
  eng::log::Capture log;
  float x = 0;
  for (const Case& c : cases) {
    // Places the objects at x 4, 8 and 12, so they do not start on top of each other.
    eng::SceneObject* obj = Menu::Make(c.path, {x += 4, 40});
    ASSERT_NE(obj, nullptr) << c.path;
    auto* item = obj->GetComponent<ItemBaseObject>();
    ASSERT_NE(item, nullptr) << c.path;
    EXPECT_EQ(eng::ComponentRegistry::Get().NameOf(*item), c.component) << c.path;
    EXPECT_EQ(obj->layer(), eng::layers::NameToLayer(c.layer)) << c.path;
    std::vector<eng::SpriteRenderer*> sprites;
    obj->GetComponentsInChildren(sprites);
    ASSERT_FALSE(sprites.empty()) << c.path;
    for (eng::SpriteRenderer* s : sprites) EXPECT_FALSE(s->missing()) << c.path << ": " << s->sprite;
  }
  // Lets the objects live for two frames before the log is read, which also catches errors from
  // their first updates.
  menu.Frames(2);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

// The two drawings face opposite ways: the thrower is flipped at Dir 0 and the frog at Dir 1, yet
// for both 0 means right and 1 means left.
TEST(EnemyTemplates, TheThrowerShowsIdleWalkAndThrowFacingItsWayAndTheFrogFacesItsRun) {
  Menu menu;
  eng::SceneObject* dude = Menu::Make("Enemies/Dude", {0, 40});
  eng::SceneObject* frog = Menu::Make("Enemies/Frog", {8, 40});
  ASSERT_TRUE(dude && frog);
  menu.Frames(1);
  auto* anim = dude->transform().Find("Body")->object().GetComponent<eng::Animator>();
  struct Step {
    bool move, atk;
    float dir;
    const char* state;
    bool flipped;  // the art faces right
  };
  // The steps share one animator and their order matters, as each starts in the state the one
  // before left. The third changes only Dir, so it shows that turning keeps the Walk state, and
  // the last shows the way back from Atk to Idle.
  const Step steps[] = {{false, false, 1, "Idle", false},
                        {true, false, 1, "Walk", false},
                        {true, false, 0, "Walk", true},
                        {true, true, 0, "Atk", true},
                        {false, false, 1, "Idle", false}};
  for (const Step& s : steps) {
    anim->SetBool("IsMove", s.move);
    anim->SetBool("IsAtk", s.atk);
    anim->SetFloat("Dir", s.dir);
    // Parameters take effect only as the animator advances, so state and flip are read after two
    // short steps, 0.04 s in all.
    anim->Advance(0.02f);
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), s.state) << s.state << " Dir " << s.dir;
    EXPECT_EQ(BodySprite(*dude).flipX, s.flipped) << s.state << " Dir " << s.dir;
  }
  // Starts from the Idle of the last step, so the throw is entered while standing. The sprite is
  // read 0.17 s after the flag is set, when the swing has to be showing.
  anim->SetBool("IsAtk", true);
  anim->Advance(0.02f);  // into the throw
  anim->Advance(0.15f);
  EXPECT_EQ(BodySprite(*dude).sprite, "Art/Items/dude_throw") << "the swing";

  auto* frogAnim = frog->transform().Find("Body")->object().GetComponent<eng::Animator>();
  for (float dir : {0.0f, 1.0f}) {
    frogAnim->SetFloat("Dir", dir);
    frogAnim->Advance(0.02f);
    EXPECT_EQ(BodySprite(*frog).flipX, dir == 1) << "Dir " << dir << ": 0 runs right as drawn";
  }
}
