// Templates and scenes from data files: registry fields, references, copies, scene switching.
#include <gtest/gtest.h>

#include "support/Frames.hpp"

#include "engine/assets/Folders.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"
#include "support/TempDir.hpp"

using namespace eng;

namespace {

// Feeds JSON descriptions to templates and scenes and checks the objects that come out, with this
// component as the probe: its fields cover numbers, text, points, single references and a list of
// references. Template tests go through Instantiate and read the fields back or look for the
// logged fault. Scene tests write files to a temporary assets folder, ask the world for a load and
// step frames, since apart from LoadSceneNow a switch waits for the end of a frame. The world, the
// template resolver and the scene-failure handler are shared by the tests, so those that install a
// callback remove it again.
class Gear : public Component {
 public:
  float Speed = 1;
  int Teeth = 0;
  std::string Label;
  std::vector<Vec2> Points;
  Ref<SceneObject> Target;
  Ref<Gear> Partner;
  std::vector<Ref<SceneObject>> Linked;
  bool sawTargetAtCreate = false;
  // Records whether Target was already bound when OnCreate ran; looking at Target after
  // Instantiate could not tell a reference bound too late from one bound in time.
  void OnCreate() override { sawTargetAtCreate = static_cast<bool>(Target); }
};

// These strings are the keys a description uses, and they also appear in the logged faults, as in
// "Gear.Speed", so renaming one breaks data and expected messages alike.
URGE_COMPONENT(Gear)
    .Field("Speed", &Gear::Speed)
    .Field("Teeth", &Gear::Teeth)
    .Field("Label", &Gear::Label)
    .Field("Points", &Gear::Points)
    .Field("Target", &Gear::Target)
    .Field("Partner", &Gear::Partner)
    .Field("Linked", &Gear::Linked);

}  // namespace

TEST(CoreTemplates, CopyIsNamedCloneWithFieldsAndReferencesSetBeforeCreation) {
  Json desc = Json::parse(R"({
    "name": "GearPair", "position": [1, 2],
    "components": [ { "type": "Gear", "Speed": 2.5, "Teeth": 12, "Label": "齿轮", "Points": [[0,0],[3,1]],
                      "Target": "Other", "Partner": "Other" } ],
    "children": [ { "name": "Other", "tag": "Ground", "components": [ { "type": "Gear", "Speed": 100 } ] } ]
  })");
  Template tpl("Objects/GearPair", desc);
  SceneObject* a = Instantiate(tpl);
  // The second copy puts another "Other" in the world, so the check on Target below would catch a
  // reference bound by a world-wide search to the wrong copy.
  SceneObject* b = Instantiate(tpl);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "GearPair(Clone)");
  EXPECT_NE(a, b);
  Gear* g = a->GetComponent<Gear>();
  EXPECT_FLOAT_EQ(g->Speed, 2.5f);
  EXPECT_EQ(g->Teeth, 12);
  EXPECT_EQ(g->Label, "齿轮");
  ASSERT_EQ(g->Points.size(), 2u);
  EXPECT_EQ(g->Points[1], (Vec2{3, 1}));
  EXPECT_TRUE(g->sawTargetAtCreate);
  EXPECT_EQ(g->Target.get(), &a->transform().Find("Other")->object()) << "references stay within the copy";
  EXPECT_FLOAT_EQ(g->Partner->Speed, 100);
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 0}));
  // Only the child goes; g sits on the root and stays valid. Partner pointed to the child's Gear
  // and must read as absent at once, with no frame stepped in between.
  World::Get().Destroy(a->transform().Find("Other") ? &a->transform().Find("Other")->object() : nullptr);
  EXPECT_FALSE(g->Partner) << "a reference to a destroyed object reads as absent";
}

TEST(CoreTemplates, BrokenDescriptionsAreLoggedWithTheFileAndObject) {
  log::Capture capture;
  // Three separate faults: a value of the wrong kind, an unknown field and an unknown component
  // type. Each must be logged, so the first may not stop the reading of the rest.
  Json desc = Json::parse(R"({
    "name": "Bad",
    "components": [ { "type": "Gear", "Speed": "fast", "Nope": 1 }, { "type": "NoSuchThing" } ]
  })");
  Template tpl("Objects/Bad", desc);
  SceneObject* obj = Instantiate(tpl);
  ASSERT_NE(obj, nullptr) << "a partly broken template still builds what it can";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Objects/Bad: Bad: Gear.Speed: expected a number"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Gear has no field 'Nope'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown component type 'NoSuchThing'"));
}

// Numbers the physics could not take, values of the wrong kind and nesting beyond reason are
// errors naming the object, never an abort.
TEST(CoreTemplates, OutOfRangeAndDeeplyNestedDescriptionsAreRefused) {
  log::Capture capture;
  // The values probe different limits. 1e300 overflows a float, while 3e38 and 1e7 fit in one but
  // lie beyond the world's range; 4294967296 is 2^32, too large for a 32-bit int.
  Json desc = Json::parse(R"({
    "name": "Far", "position": [1e300, 0], "rotation": 1e300, "scale": [3e38, 1],
    "components": [ { "type": "Gear", "Speed": 1e300, "Teeth": 4294967296, "Points": [[1e7, 0]], "Label": 3 } ]
  })");
  Template tpl("Objects/Far", desc);
  SceneObject* obj = Instantiate(tpl);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->transform().position(), (Vec3{0, 0, 0})) << "an unusable position is left at the origin";
  for (const char* message : {"Far: position: a number beyond the world's range", "Far: rotation: expected a number",
                              "Far: scale: a number beyond the world's range", "Gear.Speed: a number out of range",
                              "Gear.Teeth: a whole number out of range", "Gear.Points: item 0: a number beyond the world's range",
                              "Gear.Label: expected a string"})
    EXPECT_TRUE(capture.Contains(LogLevel::Error, message)) << message;

  Json deep = Json::object({{"name", "Leaf"}});
  // Builds from the inside out: each pass wraps the previous result in a new parent, so the leaf
  // ends up 60 levels below the root, well past the limit of 48.
  for (int i = 0; i < 60; ++i) deep = Json::object({{"name", "Level"}, {"children", Json::array({std::move(deep)})}});
  Template tall("Objects/Tall", deep);
  ASSERT_NE(Instantiate(tall), nullptr);
  // Faults name the object by its path: here 48 levels of "Level/".
  std::string path = "Level";
  // Together with the starting "Level" this gives 49 names: the root at depth 0 and the object 48
  // levels below it, whose children are the first to be refused.
  for (int i = 0; i < 48; ++i) path += "/Level";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Objects/Tall: " + path + ": children nested deeper than 48"));

  TempDir dir;
  std::string nested = R"({"name":"Deep","children":)";
  // The brackets are never closed, so the text is also invalid JSON. Expecting the nesting message
  // means the depth limit has to stop the reading before the missing end is noticed.
  for (int i = 0; i < 200000; ++i) nested += "[";
  dir.Write("deep.json", nested);
  EXPECT_EQ(Template::LoadFile((dir / "deep.json").string(), "Objects/Deep"), nullptr);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "Objects/Deep: " + (dir / "deep.json").string() + " is nested deeper than 128 levels"));
}

// A list of references refused at a later item, or a field given twice, leaves no queued
// reference writing into a list that is gone (the sanitizer build sees such a write).
TEST(CoreTemplates, ARefusedOrReplacedListOfReferencesLeavesNothingThatWritesLater) {
  log::Capture capture;
  // The first Gear's list fails at item 2, after two good items; the second's is accepted with
  // two. "set" then gives both Gears a list of one, so two references queued for each earlier list
  // must not be written into the shorter one.
  Json desc = Json::parse(R"({
    "name": "Links",
    "components": [ { "type": "Gear", "Linked": ["A", "A", 7] },
                    { "type": "Gear", "Linked": ["A", "A"], "Partner": "A" } ],
    "set": { "Gear.Linked": ["A"], "Gear.Partner": "A" },
    "children": [ { "name": "A", "components": [ { "type": "Gear" } ] } ]
  })");
  Template tpl("Objects/Links", desc);
  SceneObject* obj = Instantiate(tpl);
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Objects/Links: Links: Gear.Linked: item 2: expected the path of an object"));
  SceneObject* a = &obj->transform().Find("A")->object();
  std::vector<Gear*> gears;
  // Collects from the root object alone: the Gear on child A is not counted, hence two.
  obj->GetComponents(gears);
  ASSERT_EQ(gears.size(), 2u);
  for (Gear* g : gears) {
    ASSERT_EQ(g->Linked.size(), 1u) << "the last value given wins";
    EXPECT_EQ(g->Linked[0].get(), a);
    ASSERT_TRUE(g->Partner);
    EXPECT_EQ(&g->Partner->object(), a);
  }
}

// A template that copies itself two or three times over passes the depth guard but would
// make 65,536 or 43 million objects: the copy is refused whole, naming the file.
TEST(CoreTemplates, ATemplateThatMakesTooManyObjectsIsRefusedNamingIt) {
  for (const char* bomb : {R"({"name":"Bomb","children":[{"template":"Bomb"},{"template":"Bomb"}]})",
                           R"({"name":"Bomb","children":[{"template":"Bomb"},{"template":"Bomb"},{"template":"Bomb"}]})"}) {
    const Json root = Json::parse(bomb);
    // The lambda holds root by reference, and root dies at the end of each pass. The next pass
    // installs a new resolver and the reset after the loop removes the last one, so none is called
    // with a dangling root.
    SetTemplateResolver([&root](const std::string& path) { return std::make_shared<Template>("Objects/" + path, root); });
    log::Capture capture;
    // Ending the frame before both counts lets pending removals finish, so the comparison sees
    // just what the refused copy left behind.
    World::Get().EndFrame();
    const size_t before = World::Get().objectCount();
    EXPECT_EQ(Instantiate(Template("Objects/Bomb", root)), nullptr) << bomb;
    World::Get().EndFrame();
    EXPECT_EQ(World::Get().objectCount(), before) << "nothing of a refused copy stays";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Objects/Bomb: ")) << bomb;
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "Objects/Bomb: makes more than 20000 objects (the last from Objects/Bomb: does a template include itself?)"))
        << bomb;
  }
  SetTemplateResolver(nullptr);
  Template fine("Objects/Fine", Json::parse(R"({"name":"Fine","children":[{"name":"A"},{"name":"B"}]})"));
  EXPECT_NE(Instantiate(fine), nullptr) << "a later copy has its own budget";
}

// Keys that would silently lose what they hold are faults naming the file, object and key.
TEST(CoreTemplates, AMisspeltKeyOrANumberForANameIsAnErrorNamingIt) {
  log::Capture capture;
  Template tpl("Objects/Typo", Json::parse(R"({
    "name": "Typo", "componets": [ { "type": "Gear" } ],
    "children": [ { "name": 7 }, { "name": "Fine", "placeable": false } ]
  })"));
  ASSERT_NE(Instantiate(tpl), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Objects/Typo: Typo: unknown key 'componets'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Objects/Typo: (unnamed): name: expected a string, not a number"));
  // Exactly two lines: the known key "placeable" passes without complaint, and neither fault sets
  // off a second message.
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(CoreTemplates, TemplateFileThatIsNotJsonIsAnErrorNamingIt) {
  TempDir dir;
  // Cut off after the colon, so the file can be read but not parsed; the missing file below must
  // give a different message.
  dir.Write("broken.json", "{ \"name\": ");
  log::Capture capture;
  std::string file = (dir / "broken.json").string(), missing = (dir / "missing.json").string();
  EXPECT_EQ(Template::LoadFile(file, "UI/Broken"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "template UI/Broken: " + file + " is not valid JSON at line 1"));
  EXPECT_EQ(Template::LoadFile(missing, "UI/Missing"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "template UI/Missing: cannot read " + missing));
}

TEST(CoreScenes, ImmediateLoadSwitchesAtTheEndOfTheFrameAndKeepsKeptObjects) {
  TempDir dir;
  dir.Write("scenes/A.json", R"({"objects":[{"name":"InA"}]})");
  dir.Write("scenes/B.json", R"({"objects":[{"name":"InB","components":[{"type":"Gear","Target":"InB2"}]},{"name":"InB2"}]})");
  folders::SetAssetsFolder(dir.Path());
  World& w = World::Get();
  ASSERT_TRUE(w.LoadSceneNow("A"));
  SceneObject* kept = w.CreateObject("Kept");
  w.KeepAcrossLoads(kept);
  // True means the request was accepted, not that the scene has changed; A stays active until the
  // frame is stepped.
  ASSERT_TRUE(w.LoadScene("B"));
  EXPECT_EQ(w.activeSceneName(), "A") << "nothing changes before the end of the frame";
  EXPECT_NE(w.Find("InA"), nullptr);
  StepFrame();
  EXPECT_EQ(w.activeSceneName(), "B");
  EXPECT_EQ(w.Find("InA"), nullptr);
  EXPECT_EQ(w.Find("Kept"), kept);
  ASSERT_NE(w.Find("InB"), nullptr);
  // InB comes before InB2 in the file, so its reference can be bound only once both objects exist.
  EXPECT_EQ(w.Find("InB")->GetComponent<Gear>()->Target.get(), w.Find("InB2")) << "scene references by root path";
}

TEST(CoreScenes, BackgroundLoadSpreadsOverFramesAndUnknownSceneIsALoggedError) {
  TempDir dir;
  dir.Write("scenes/A.json", R"({"objects":[]})");
  dir.Write("scenes/B.json", R"({"objects":[{"name":"InB"}]})");
  folders::SetAssetsFolder(dir.Path());
  World& w = World::Get();
  ASSERT_TRUE(w.LoadSceneNow("A"));
  auto op = w.LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  std::vector<float> progress;
  // The cap of 10 keeps a load that never finishes from hanging the test. Progress is sampled
  // before each step, so the number of samples is also the number of frames the load took.
  for (int i = 0; i < 10 && !op->isDone(); ++i) {
    progress.push_back(op->progress());
    StepFrame();
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_GE(progress.size(), 2u) << "the load takes more than one frame";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(w.activeSceneName(), "B");

  log::Capture capture;
  EXPECT_EQ(w.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(w.LoadScene("../B"));
  EXPECT_EQ(capture.Count("couldn't be loaded"), 2u);
  // A further frame shows that the two refused requests left no switch queued.
  StepFrame();
  EXPECT_EQ(w.activeSceneName(), "B");
}

TEST(CoreScenes, AnImmediateLoadAskedForDuringABackgroundOneWins) {
  TempDir dir;
  dir.Write("scenes/A.json", R"({"objects":[]})");
  dir.Write("scenes/B.json", R"({"objects":[{"name":"InB"}]})");
  dir.Write("scenes/C.json", R"({"objects":[{"name":"InC"}]})");
  folders::SetAssetsFolder(dir.Path());
  World& w = World::Get();
  ASSERT_TRUE(w.LoadSceneNow("A"));
  auto background = w.LoadSceneAsync("B");
  // One frame gets the background load under way without finishing it, so the immediate request
  // arrives in the middle.
  StepFrame();
  ASSERT_FALSE(background->isDone());
  ASSERT_TRUE(w.LoadScene("C"));
  // The overtaken load counts as done as soon as the other is asked for, before any frame, so code
  // waiting on it is released; superseded() tells this apart from a real switch.
  EXPECT_TRUE(background->isDone());
  EXPECT_TRUE(background->superseded());
  // Extra frames give the older load every chance to switch late, over C.
  for (int i = 0; i < 5; ++i) StepFrame();
  EXPECT_EQ(w.activeSceneName(), "C") << "the older background load never switches";
  EXPECT_EQ(w.Find("InB"), nullptr);

  auto later = w.LoadSceneAsync("B");  // asked for after the immediate one: it wins in its turn
  for (int i = 0; i < 5 && !later->isDone(); ++i) StepFrame();
  EXPECT_FALSE(later->superseded());
  EXPECT_EQ(w.activeSceneName(), "B");
}

TEST(CoreScenes, AScenesFileThatCannotBeReadWhenItsSwitchIsDueIsReportedByName) {
  TempDir dir;
  dir.Write("scenes/A.json", R"({"objects":[{"name":"InA"}]})");
  dir.Write("scenes/Bad.json", "{ broken");
  folders::SetAssetsFolder(dir.Path());
  World& w = World::Get();
  ASSERT_TRUE(w.LoadSceneNow("A"));
  std::vector<std::string> failed;
  w.SetSceneFailedHandler([&](const std::string& name) { failed.push_back(name); });
  log::Capture capture;
  // Accepted although the content is broken: the file is parsed when the switch is due, so this
  // fault reaches the caller through the handler and the log, not the return value.
  ASSERT_TRUE(w.LoadScene("Bad"));
  StepFrame();
  auto background = w.LoadSceneAsync("Bad");
  for (int i = 0; i < 5 && !background->isDone(); ++i) StepFrame();
  EXPECT_EQ(failed, (std::vector<std::string>{"Bad", "Bad"})) << "an immediate and a background load";
  EXPECT_EQ(w.activeSceneName(), "A") << "the old scene stays";
  EXPECT_NE(w.Find("InA"), nullptr);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "scene Bad: " + (dir / "scenes/Bad.json").string() + " is not valid JSON at line 1"));
  // The handler refers to the local list of names, so it must be gone before the test returns.
  w.SetSceneFailedHandler(nullptr);
}
