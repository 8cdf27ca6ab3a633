// Tiled maps as scenes: tile layers as drawing data and merged colliders, objects as template
// copies with fields and references, tile data in Tiled's layouts, and broken maps.
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/LevelCheck.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneFiles.hpp"
#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/BoxCollider3D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tiled/TileLayer.hpp"
#include "engine/tiled/TiledModule.hpp"
#include "support/PhysicsScene.hpp"
#include "support/TempDir.hpp"

using namespace eng;

namespace {

// Loads small Tiled maps, written as JSON text into a temporary assets folder, and checks the
// scene objects, colliders, tile layers and error messages that come out. TiledGadget and
// TiledWired are components made for these tests: their registered field names are what map
// properties refer to, and the fixture serves them through templates kept in a table. A test saves
// a map, usually kLevel or an edited copy of it, with the fixture's Scene method and then loads it
// by name or checks it by path. The fixture installs the Tiled module, the assets folder and the
// template resolver before a test body runs.
class TiledGadget : public Component {
 public:
  float Strength = 0;
  // The map sets this one as TiledGadget.Count, with the component's name in front. The plain
  // spelling Count reaches the same field, and giving both is accepted only while their values
  // agree.
  int Count = 0;
  // Filled item by item from properties named Lines[0], Lines[1] and so on, in whatever order the
  // map has them. The indices must run from 0 without a gap.
  std::vector<std::string> Lines;
  // Takes the points of an object's polyline when that object has a pointsField property naming
  // this field.
  std::vector<Vec2> Path;
  Color Tint;
  // Takes the object's width and height in world units when its sizeField property names this
  // field. A 32 x 32 pixel object in kLevel arrives as 2 x 2.
  Vec2 Size;
  // In a map a reference is a property of type object whose value is another object's id. This
  // field takes the scene object itself, while Friend takes the TiledGadget component on it.
  Ref<SceneObject> Target;
  Ref<TiledGadget> Friend;
};

// These strings are matched against the property names in the maps and the keys in the template
// JSON, so a name changed here has to change in the test data and in the expected messages too.
URGE_COMPONENT(TiledGadget)
    .Field("Strength", &TiledGadget::Strength)
    .Field("Count", &TiledGadget::Count)
    .Field("Lines", &TiledGadget::Lines)
    .Field("Path", &TiledGadget::Path)
    .Field("Tint", &TiledGadget::Tint)
    .Field("Size", &TiledGadget::Size)
    .Field("Target", &TiledGadget::Target)
    .Field("Friend", &TiledGadget::Friend);

// A mechanism that cannot work unwired.
class TiledWired : public Component {
 public:
  Ref<TiledGadget> Target;
};

// Registered with Required instead of Field: a map object that leaves this reference empty makes
// the whole map fail to load, which the tests on refused maps rely on.
URGE_COMPONENT(TiledWired).Required("Target", &TiledWired::Target);

// A 6 x 4 map of 32-pixel tiles, 2 world units each: 12 x 8 units.
const char* kLevel = R"({
  "type": "map", "orientation": "orthogonal", "width": 6, "height": 4, "tilewidth": 32, "tileheight": 32,
  "properties": [ { "name": "unitsPerTile", "type": "float", "value": 2 } ],
  "tilesets": [ { "firstgid": 1, "name": "terrain", "image": "../resources/tiles.png", "imagewidth": 128,
                  "imageheight": 64, "tilewidth": 32, "tileheight": 32, "columns": 4, "tilecount": 8 } ],
  "layers": [
    { "type": "tilelayer", "name": "Background", "width": 6, "height": 4, "opacity": 0.5,
      "data": [0,0,0,0,0,0, 3,3,3,3,3,3, 3,3,3,3,3,3, 3,3,3,3,3,3] },
    { "type": "tilelayer", "name": "Ground", "width": 6, "height": 4,
      "properties": [ { "name": "tag", "type": "string", "value": "Ground" },
                      { "name": "boxes3D", "type": "bool", "value": true } ],
      "data": [0,0,0,0,1,1, 0,0,0,0,1,1, 0,0,0,0,1,1, 1,1,1,1,1,2147483650] },
    { "type": "objectgroup", "name": "Items", "objects": [
      { "id": 1, "name": "Spring", "class": "Items/Gadget", "x": 64, "y": 32, "width": 32, "height": 32, "rotation": 0,
        "properties": [
          { "name": "Strength", "type": "float", "value": 2.5 },
          { "name": "Target", "type": "object", "value": 2 },
          { "name": "Lines[1]", "type": "string", "value": "b" },
          { "name": "Lines[0]", "type": "string", "value": "a" },
          { "name": "Tint", "type": "color", "value": "#80ff0000" },
          { "name": "TiledGadget.Count", "type": "int", "value": 3 },
          { "name": "tag", "type": "string", "value": "Player" },
          { "name": "sizeField", "type": "string", "value": "Size" } ] },
      { "id": 2, "name": "Marker", "x": 16, "y": 112, "point": true },
      { "id": 3, "type": "Items/Gadget", "x": 0, "y": 128,
        "polyline": [ { "x": 0, "y": 0 }, { "x": 32, "y": -32 }, { "x": 64, "y": 0 } ],
        "properties": [
          { "name": "pointsField", "type": "string", "value": "Path" },
          { "name": "pointsSpace", "type": "string", "value": "world" },
          { "name": "Friend", "type": "object", "value": 1 } ] },
      { "id": 4, "gid": 3, "x": 96, "y": 64, "width": 32, "height": 32 } ] },
    { "type": "objectgroup", "name": "Obstacle", "offsetx": 16, "objects": [
      { "id": 10, "x": 0, "y": 0, "width": 32, "height": 16 },
      { "id": 11, "name": "Ramp", "x": 0, "y": 96, "polyline": [ { "x": 0, "y": 0 }, { "x": 64, "y": 0 } ] },
      { "id": 12, "name": "Turned", "x": 64, "y": 0, "width": 32, "height": 16, "rotation": 90 } ] }
  ] })";

// Gives each test its own assets folder and template table on top of the physics scene, so maps
// can be written, loaded and probed with physics queries without touching real assets.
class TiledMaps : public PhysicsScene {
 protected:
  void SetUp() override {
    PhysicsScene::SetUp();
    tiled::Install();
    folders::SetAssetsFolder(dir / "assets");
    // The key is the template path that a map object gives as its class or type. The name inside
    // the JSON, Gadget, is what a copy is called when the map object has no name of its own.
    templates["Items/Gadget"] =
        std::make_shared<Template>("Items/Gadget", Json::parse(R"({"name": "Gadget", "components": [{"type": "TiledGadget"}]})"));
    templates["Items/Wired"] =
        std::make_shared<Template>("Items/Wired", Json::parse(R"({"name": "Wired", "components": [{"type": "TiledWired"}],
                                       "children": [{"name": "Lamp"}]})"));
    // Looks the path up at the moment of the call, so a test may add templates after SetUp and
    // before it loads its map. An unknown path yields null, which the loader reports as a template
    // not found.
    SetTemplateResolver([this](const std::string& path) -> std::shared_ptr<Template> {
      auto it = templates.find(path);
      return it == templates.end() ? nullptr : it->second;
    });
  }
  void TearDown() override {
    // The resolver captures this fixture, so it must be dropped before the fixture and its
    // template table are destroyed.
    SetTemplateResolver(nullptr);
    PhysicsScene::TearDown();
  }
  // The name without folder or extension is what LoadSceneNow is given. Writing the same name
  // again replaces the map, which lets the error cases share one file called Broken.
  void Scene(const std::string& name, const std::string& text) const { dir.Write("assets/scenes/" + name + ".tmj", text); }

  TempDir dir;
  std::map<std::string, std::shared_ptr<Template>> templates;
};

// Returns the components in the order GetComponents delivers them. The collider checks depend on
// that order, since they compare boxes[0] and boxes[1] with particular rectangles.
template <class T>
std::vector<T*> all(SceneObject* obj) {
  std::vector<T*> out;
  obj->GetComponents(out);
  return out;
}

}  // namespace

// A tile is 32 pixels and 2 units, so 16 pixels make one unit and the map is 12 x 8 units with y
// counted up from its bottom edge. The Ground layer fills the two right columns in each row and
// the whole bottom row.
TEST_F(TiledMaps, TileLayersAreDrawingDataAndCollisionLayersMergedColliders) {
  Scene("Level", kLevel);
  ASSERT_TRUE(World::Get().LoadSceneNow("Level"));
  SceneObject* ground = World::Get().Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->layer(), layers::NameToLayer("Ground"));
  EXPECT_EQ(ground->tag(), "Ground");
  auto boxes = all<BoxCollider2D>(ground);
  ASSERT_EQ(boxes.size(), 2u) << "the L of tiles is two rectangles";
  // Columns 4 and 5 over all four rows merge first: x 8 to 12 and y 0 to 8, hence size 4 x 8
  // around (10, 4). What is left of the bottom row is x 0 to 8 and y 0 to 2.
  EXPECT_EQ(boxes[0]->size(), (Vec2{4, 8}));
  EXPECT_EQ(boxes[0]->offset(), (Vec2{10, 4}));
  EXPECT_EQ(boxes[1]->size(), (Vec2{8, 2}));
  EXPECT_EQ(boxes[1]->offset(), (Vec2{4, 1}));
  // The layer's boxes3D property asks for 3D boxes beside the 2D ones, one for each merged
  // rectangle.
  EXPECT_EQ(all<BoxCollider3D>(ground).size(), 2u);

  unsigned mask = layers::Mask({"Ground"});
  EXPECT_NE(Physics2D::OverlapPoint({1, 1}, mask), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 3}, mask), nullptr);
  // Straight down at x 7, just left of the tower that begins at x 8, so the ray meets the floor
  // and not the tower.
  RaycastHit2D hit = Physics2D::Raycast({7, 20}, {0, -1}, 30, mask);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f) << "the floor's top, y up from the map's bottom";
  hit = Physics2D::Raycast({0, 5}, {1, 0}, 30, mask);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 8.0f, 1e-3f) << "the tower's side";

  auto* tiles = ground->GetComponent<TileLayer>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->width(), 6);
  // Columns and rows count from the top left as in the map file, while the rectangles from
  // CellRect have y upwards: row 3 is the bottom row and starts at y 0, and row 0 starts at y 6.
  EXPECT_EQ(tiles->GidAt(4, 0), 1u);
  EXPECT_EQ(tiles->GidAt(0, 0), 0u);
  EXPECT_EQ(tiles->CellRect(0, 3), (Rect{0, 0, 2, 2}));
  EXPECT_EQ(tiles->CellRect(5, 0), (Rect{10, 6, 2, 2}));
  TileImage image;
  // The bottom right tile is stored as 2147483650, which is 2147483648 + 2. The high bit means a
  // horizontal flip and has to be split off before the tile is looked up; tile 2 is then the
  // second in the image, at x 32.
  ASSERT_TRUE(tiles->Resolve(tiles->GidAt(5, 3), image));
  EXPECT_TRUE(image.flipX);
  EXPECT_EQ(image.x, 32);
  EXPECT_EQ(image.set->image, "tiles") << "as the asset system names what is in the resources folder";
  EXPECT_EQ(std::filesystem::path(image.set->imageFile), std::filesystem::absolute(dir / "assets/resources/tiles.png"));

  SceneObject* back = World::Get().Find("Background");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(all<BoxCollider2D>(back).empty()) << "other layers are drawing only";
  EXPECT_FLOAT_EQ(back->GetComponent<TileLayer>()->opacity(), 0.5f);
  // Background comes before Ground in the map's layer list, so it must have the lower drawing
  // order and lie behind.
  EXPECT_LT(back->GetComponent<TileLayer>()->order(), tiles->order());
}

TEST_F(TiledMaps, ObjectsBecomeTemplateCopiesWithFieldsAndReferences) {
  Scene("Level", kLevel);
  ASSERT_TRUE(World::Get().LoadSceneNow("Level"));
  SceneObject* spring = World::Get().Find("Items/Spring");
  ASSERT_NE(spring, nullptr);
  // The rectangle's centre is at pixel (64 + 16, 32 + 16) = (80, 48). Divided by 16 that is (5, 3)
  // from the top, and 8 - 3 gives y 5.
  EXPECT_EQ(spring->transform().position(), (Vec3{5, 5, 0})) << "the rectangle's centre";
  EXPECT_EQ(spring->tag(), "Player");
  auto* g = spring->GetComponent<TiledGadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->Strength, 2.5f);
  EXPECT_EQ(g->Count, 3);
  // The map lists Lines[1] before Lines[0], so this holds only if items are placed by index and
  // not by order of appearance.
  EXPECT_EQ(g->Lines, (std::vector<std::string>{"a", "b"}));
  // Tiled writes colours with alpha first: in #80ff0000 the leading 80 is the alpha, 128 of 255,
  // and the rest is plain red.
  EXPECT_EQ(g->Tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(g->Size, (Vec2{2, 2}));
  ASSERT_TRUE(g->Target);
  EXPECT_EQ(g->Target->name(), "Marker");
  EXPECT_EQ(g->Target->transform().position(), (Vec3{1, 1, 0}));

  SceneObject* path = World::Get().Find("Items/Gadget");
  ASSERT_NE(path, nullptr) << "an unnamed copy keeps its template's name";
  auto* p = path->GetComponent<TiledGadget>();
  // The object sits at pixel (0, 128), the map's bottom left corner and so the world's origin. Its
  // middle point (32, -32) is up in pixels and becomes (2, 2); pointsSpace asks for world
  // coordinates, so the position is included.
  EXPECT_EQ(p->Path, (std::vector<Vec2>{{0, 0}, {2, 2}, {4, 0}}));
  // Object 3 names object 1 by id, and the reference must end at the very component checked above,
  // not at a second copy.
  EXPECT_EQ(p->Friend.get(), g) << "a reference to another map object's component";

  SceneObject* obstacles = World::Get().Find("Obstacle");
  ASSERT_NE(obstacles, nullptr);
  ASSERT_EQ(obstacles->transform().childCount(), 3u);
  SceneObject& block = obstacles->transform().GetChild(0)->object();
  EXPECT_EQ(block.layer(), layers::NameToLayer("Obstacle"));
  // The layer's offsetx of 16 pixels is added to the object's own centre: (16 + 16, 8) pixels is
  // (2, 0.5) units from the top, so y is 8 - 0.5.
  EXPECT_EQ(block.transform().position(), (Vec3{2, 7.5f, 0})) << "with the layer's offset of one unit";
  ASSERT_NE(block.GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(block.GetComponent<BoxCollider2D>()->size(), (Vec2{2, 1}));
  SceneObject& ramp = obstacles->transform().GetChild(1)->object();
  ASSERT_NE(ramp.GetComponent<EdgeCollider2D>(), nullptr);
  // Collider points stay relative to their object. The ramp stands at x 1 because of the layer's
  // offset, yet its points still begin at (0, 0).
  EXPECT_EQ(ramp.GetComponent<EdgeCollider2D>()->points(), (std::vector<Vec2>{{0, 0}, {4, 0}}));
  EXPECT_NE(Physics2D::OverlapPoint({2.5f, 7.5f}, layers::Mask({"Obstacle"})), nullptr);
  // Turned a quarter clockwise about its top-left corner, as Tiled turns it.
  SceneObject& turned = obstacles->transform().GetChild(2)->object();
  // The corner is at pixel (80, 0) and the unturned centre lies (16, 8) from it. A clockwise
  // quarter turn makes that (-8, 16), so the centre is at pixel (72, 16), which is (4.5, 7) in the
  // world.
  EXPECT_NEAR(turned.transform().position().x, 4.5f, 1e-4f);
  EXPECT_NEAR(turned.transform().position().y, 7.0f, 1e-4f);
  // Tiled counts rotation clockwise with y down, the world counts it anticlockwise with y up, so
  // the sign changes.
  EXPECT_FLOAT_EQ(turned.transform().rotation(), -90);
  Rect box = turned.GetComponent<BoxCollider2D>()->bounds();
  EXPECT_NEAR(box.w, 1.0f, 1e-3f);
  EXPECT_NEAR(box.h, 2.0f, 1e-3f);

  // A tile object without a class is a one-tile picture around its centre.
  SceneObject& sprite = World::Get().Find("Items")->transform().GetChild(3)->object();
  // Tiled anchors a tile object at its bottom left corner, unlike a rectangle. The centre is
  // therefore pixel (96 + 16, 64 - 16) = (112, 48), or (7, 5).
  EXPECT_EQ(sprite.transform().position(), (Vec3{7, 5, 0}));
  auto* tile = sprite.GetComponent<TileLayer>();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GidAt(0, 0), 3u);
  EXPECT_EQ(tile->CellRect(0, 0), (Rect{6, 4, 2, 2}));
}

TEST_F(TiledMaps, TileDataInBase64ChunksAndExternalTilesets) {
  dir.Write("assets/scenes/terrain.tsj", R"({"name": "terrain", "image": "art/tiles.png", "imagewidth": 64,
      "imageheight": 32, "tilewidth": 16, "tileheight": 16, "columns": 4, "tilecount": 8})");
  // An infinite map: two 4 x 4 chunks side by side, their bottom rows filled.
  const char* base64 = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAQAAAAEAAAABAAAAAQAAAA==";
  // The map has no unitsPerTile, and the checks expect one unit for each 16-pixel tile. The layer
  // starts at column -4 and is 8 wide, so its chunks cover x -4 to 4.
  Scene("Endless", std::string(R"({"type": "map", "orientation": "orthogonal", "infinite": true,
      "width": 4, "height": 4, "tilewidth": 16, "tileheight": 16,
      "tilesets": [{"firstgid": 1, "source": "terrain.tsj"}],
      "layers": [{"type": "tilelayer", "name": "Ground", "encoding": "base64",
                  "startx": -4, "starty": 0, "width": 8, "height": 4,
                  "chunks": [{"x": -4, "y": 0, "width": 4, "height": 4, "data": ")") +
                       base64 + R"("},
                             {"x": 0, "y": 0, "width": 4, "height": 4, "data": ")" +
                       base64 + R"("}]}]})");
  ASSERT_TRUE(World::Get().LoadSceneNow("Endless"));
  SceneObject* ground = World::Get().Find("Ground");
  auto boxes = all<BoxCollider2D>(ground);
  // Merging has to work across the seam between chunks: the two filled rows of 4 become one box 8
  // wide, centred on x 0.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->size(), (Vec2{8, 1}));
  EXPECT_EQ(boxes[0]->offset(), (Vec2{0, 0.5f}));
  EXPECT_NE(Physics2D::OverlapPoint({-3.5f, 0.5f}, layers::Mask({"Ground"})), nullptr);
  auto* tiles = ground->GetComponent<TileLayer>();
  // Cell indices count from the layer's own start, so column 0 is the tile at x -4 and no index is
  // negative.
  EXPECT_EQ(tiles->CellRect(0, 3), (Rect{-4, 0, 1, 1}));
  // This picture is outside the resources folder, so its name is a path from the assets folder and
  // keeps the extension, unlike plain tiles in the first test.
  EXPECT_EQ(tiles->tilesets().at(0).image, "scenes/art/tiles.png") << "relative to the tileset's own file";
  EXPECT_EQ(std::filesystem::path(tiles->tilesets().at(0).imageFile),
            std::filesystem::absolute(dir / "assets/scenes/art/tiles.png"));
}

// Each case breaks a fresh copy of the good map in one place and names a part of the message
// expected for it. The load must fail and log an error that has both the map's path and that text.
TEST_F(TiledMaps, BrokenMapsAreErrorsNamingTheFileAndTheFault) {
  Json good = Json::parse(kLevel);
  struct Case {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* message;
  } cases[] = {
      {"isometric", [](Json& m) { m["orientation"] = "isometric"; }, "only orthogonal maps"},
      {"short data",
       [](Json& m) {
         m["layers"][1]["data"] = {1, 1, 1};
       },
       "layer 'Ground': 3 tiles where its size needs 24"},
      {"compressed",
       [](Json& m) {
         m["layers"][1]["data"] = "eJw=";
         m["layers"][1]["compression"] = "zlib";
       },
       "layer 'Ground': zlib-compressed tile data"},
      {"no template", [](Json& m) { m["layers"][2]["objects"][0]["class"] = "Nope/Missing"; },
       "layer 'Items', object 1 'Spring': template 'Nope/Missing' not found"},
      {"dangling reference", [](Json& m) { m["layers"][2]["objects"][0]["properties"][1]["value"] = 99; },
       "refers to object 99, which is not in the map"},
      {"list gap", [](Json& m) { m["layers"][2]["objects"][0]["properties"][3]["name"] = "Lines[2]"; },
       "list property 'Lines' has no item [0]"},
      {"two spellings, two values",
       [](Json& m) {
         // The object already sets TiledGadget.Count to 3, so a plain Count of 4 contradicts it.
         m["layers"][2]["objects"][0]["properties"].push_back({{"name", "Count"}, {"type", "int"}, {"value", 4}});
       },
       "properties 'Count' and 'TiledGadget.Count' set one field to different values"},
      {"xml tileset",
       [](Json& m) {
         m["tilesets"][0] = {{"firstgid", 1}, {"source", "terrain.tsx"}};
       },
       "only JSON tilesets"},
      {"stray tile", [](Json& m) { m["tilesets"][0]["firstgid"] = 5; }, "layer 'Background': tile id 3 belongs to no tileset"},
      {"twice the id", [](Json& m) { m["layers"][3]["objects"][0]["id"] = 1; }, "object id 1 is used twice"},
      {"unknown layer type", [](Json& m) { m["layers"][0]["type"] = "hexagons"; }, "unknown layer type 'hexagons'"},
      // Values of the wrong kind name their key and place instead of aborting.
      {"numeric name", [](Json& m) { m["layers"][0]["name"] = 7; }, "layer: \"name\" must be a string, not a number"},
      {"string opacity", [](Json& m) { m["layers"][0]["opacity"] = "half"; },
       "layer 'Background': \"opacity\" must be a number, not a string"},
      {"numeric property type", [](Json& m) { m["layers"][2]["objects"][0]["properties"][0]["type"] = 3; },
       "layer 'Items', object 1 'Spring': \"type\" must be a string, not a number"},
      {"object x as text", [](Json& m) { m["layers"][3]["objects"][0]["x"] = "left"; },
       "object 10: \"x\" must be a number, not a string"},
      {"map width as text", [](Json& m) { m["width"] = "six"; }, "\"width\" must be a whole number, not a string"},
      {"tileset name as list", [](Json& m) { m["tilesets"][0]["name"] = Json::array(); },
       "\"name\" must be a string, not a list"},
      {"chunk wrapping round",
       [](Json& m) {
         m["layers"][0] = {
             {"type", "tilelayer"},
             {"name", "Background"},
             {"width", 4},
             {"height", 4},
             {"startx", 0},
             {"starty", 0},
             {"chunks", {{{"x", 2147483646}, {"y", 0}, {"width", 4}, {"height", 4}, {"data", std::vector<int>(16, 1)}}}}};
       },
       "layer 'Background': a chunk outside the layer's bounds"},
      // Numbers beyond the world's range never reach the physics.
      {"far object", [](Json& m) { m["layers"][3]["objects"][0]["x"] = 1e300; }, "object 10: \"x\" is out of range"},
      {"far object in floats", [](Json& m) { m["layers"][3]["objects"][0]["y"] = 3e38; }, "beyond the world's range"},
      {"far layer offset", [](Json& m) { m["layers"][3]["offsetx"] = 1e308; },
       "layer 'Obstacle': an offset beyond the world's range"},
      {"huge map", [](Json& m) { m["width"] = 2147483647; }, "tiles is beyond the world's range"},
      {"far point", [](Json& m) { m["layers"][3]["objects"][1]["polyline"][1]["x"] = 1e37; }, "a point beyond the world's range"},
  };
  for (const Case& c : cases) {
    Json broken = good;
    c.breakIt(broken);
    Scene("Broken", broken.dump());
    // A new capture for each case, begun before the load, so that a message from an earlier case
    // cannot satisfy this one.
    log::Capture capture;
    EXPECT_FALSE(World::Get().LoadSceneNow("Broken")) << c.what;
    std::string file = (dir / "assets/scenes/Broken.tmj").string();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "map " + file + ": ")) << c.what;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message))
        << c.what << ": " << (capture.Lines().empty() ? "" : capture.Lines().back().text);
  }
  // Groups inside groups, far deeper than any map: refused before the stack runs out.
  {
    Json marked = good;
    // The string marks the place where the nested groups go. It is replaced in the text, quotes
    // included, so the test never has to build a Json value 100000 levels deep itself.
    marked["layers"].push_back("@");
    const std::string text = marked.dump();
    const std::string group = R"({"type":"group","name":"g","layers":[)";
    // A group adds two JSON levels, its object and its layers list. With the map around them, 40
    // groups make 82 levels: within the parser's 128 but over the 32 allowed for groups. 100000
    // groups must already be stopped while parsing.
    for (const int levels : {40, 100000}) {
      std::string deep;
      for (int i = 0; i < levels; ++i) deep += group;
      for (int i = 0; i < levels; ++i) deep += "]}";
      Scene("Broken", std::string(text).replace(text.find("\"@\""), 3, deep));
      log::Capture capture;
      EXPECT_FALSE(World::Get().LoadSceneNow("Broken"));
      EXPECT_TRUE(
          capture.Contains(LogLevel::Error, levels < 100 ? "groups nested deeper than 32" : "nested deeper than 128 levels"))
          << levels;
    }
  }
  log::Capture capture;
  Scene("Broken", "{\n  \"width\": 3,\n  not json");
  EXPECT_FALSE(World::Get().LoadSceneNow("Broken"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken.tmj: not valid JSON at line 3, column ")) << "where to look";
}

TEST_F(TiledMaps, ObjectsTheMapNamesAreListedInMapOrderWhileTheyLive) {
  Scene("Level", kLevel);
  ASSERT_TRUE(World::Get().LoadSceneNow("Level"));
  std::vector<std::string> names;
  for (const Ref<SceneObject>& o : scenes::ListedObjects()) names.push_back(o ? o->name() : "(gone)");
  // Objects 3, 4 and 10 have no name and are left out, also the one that takes the name Gadget
  // from its template.
  EXPECT_EQ(names, (std::vector<std::string>{"Spring", "Marker", "Ramp", "Turned"}))
      << "unnamed objects and layers are not listed";
  World::Get().Destroy(World::Get().Find("Items/Marker"));
  // Marker keeps its place at index 1 after it is destroyed, so the indices of the others do not
  // shift.
  EXPECT_FALSE(scenes::ListedObjects()[1]) << "a destroyed object reads as absent";
}

TEST_F(TiledMaps, AnObjectLeavingARequiredFieldEmptyRefusesTheWholeMap) {
  Json map = Json::parse(kLevel);
  // Object 20 points at object 1, the Spring, which has a TiledGadget for the field to take.
  // Object 21 uses the same template but sets nothing, so it alone is at fault.
  map["layers"][2]["objects"].push_back({{"id", 20},
                                         {"name", "Wired"},
                                         {"class", "Items/Wired"},
                                         {"x", 0},
                                         {"y", 0},
                                         {"point", true},
                                         {"properties", {{{"name", "Target"}, {"type", "object"}, {"value", 1}}}}});
  map["layers"][2]["objects"].push_back(
      {{"id", 21}, {"name", "Unwired"}, {"class", "Items/Wired"}, {"x", 0}, {"y", 0}, {"point", true}});
  Scene("Broken", map.dump());
  log::Capture capture;
  EXPECT_FALSE(World::Get().LoadSceneNow("Broken"));
  std::string file = (dir / "assets/scenes/Broken.tmj").string();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, file + ": Items/Unwired (id 21): TiledWired.Target is required and not set"))
      << (capture.Lines().empty() ? "" : capture.Lines().back().text);
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "Items/Wired (id 20)")) << "the wired one is fine";
  // Items was the layer holding both objects. Its absence shows that the valid objects are removed
  // along with the faulty one.
  EXPECT_EQ(World::Get().Find("Items"), nullptr) << "nothing of a refused map stays";

  // Takes away Unwired, the last object added, leaving a map that must load and whose reference
  // can be followed.
  map["layers"][2]["objects"].erase(map["layers"][2]["objects"].size() - 1);
  Scene("Level", map.dump());
  ASSERT_TRUE(World::Get().LoadSceneNow("Level"));
  SceneObject* wired = World::Get().Find("Items/Wired");
  ASSERT_NE(wired, nullptr);
  auto* wiring = wired->GetComponent<TiledWired>();
  ASSERT_NE(wiring, nullptr);
  ASSERT_NE(wiring->Target.get(), nullptr);
  EXPECT_EQ(wiring->Target->object().name(), "Spring");
}

// Loading says whether a map works; CheckLevelFile instead writes its findings to a stream, one
// per line after the file's path. It returns 1 for a faulty map whatever the number of faults, and
// 0 for a good one.
TEST_F(TiledMaps, ACheckNamesEveryFaultInOnePassAndKeepsNothing) {
  Json map = Json::parse(kLevel);
  // Refers into map, so the edits below change the document that is saved. It must not be used
  // once map is assigned anew further down.
  auto& items = map["layers"][2]["objects"];
  items[0]["properties"][0]["value"] = "strong";                                                 // Strength: not a number
  // Lines already has items 0 and 1, so adding item 3 leaves 2 as the first one absent.
  items[0]["properties"].push_back({{"name", "Lines[3]"}, {"type", "string"}, {"value", "d"}});  // a gap in a list
  items[2]["properties"][2]["value"] = 77;                                                       // Friend: not in the map
  items.push_back({{"id", 21}, {"name", "Unwired"}, {"class", "Items/Wired"}, {"x", 0}, {"y", 0}, {"point", true}});
  map["layers"][3]["objects"][0]["class"] = "Items/Gadjet";  // misspelt
  Scene("Broken", map.dump());
  std::string file = (dir / "assets/scenes/Broken.tmj").string();
  std::ostringstream out;
  EXPECT_EQ(CheckLevelFile(file, out), 1);
  std::string text = out.str();
  // The Strength fault is not looked for here; the second map below has it alone, and there the
  // whole output is compared.
  for (const char* fault : {"layer 'Items', object 1 'Spring': list property 'Lines' has no item [2]",
                            "layer 'Items', object 3: property 'Friend' refers to object 77, which is not in the map",
                            "layer 'Obstacle', object 10: template 'Items/Gadjet' not found",
                            "Items/Unwired (id 21): TiledWired.Target is required and not set"})
    EXPECT_NE(text.find(file + ": " + fault + "\n"), std::string::npos) << fault << "\n" << text;
  EXPECT_EQ(World::Get().Find("Items"), nullptr) << "a check keeps no object";

  map = Json::parse(kLevel);
  map["layers"][2]["objects"][0]["properties"][0]["value"] = "strong";
  Scene("Typo", map.dump());
  file = (dir / "assets/scenes/Typo.tmj").string();
  // Empties the stream, since the next comparison is for the entire text and not for a part of it.
  out.str("");
  EXPECT_EQ(CheckLevelFile(file, out), 1);
  EXPECT_EQ(out.str(), file + ": Items/Spring (id 1): TiledGadget.Strength: expected a number\n");

  Scene("Level", kLevel);
  out.str("");
  EXPECT_EQ(CheckLevelFile((dir / "assets/scenes/Level.tmj").string(), out), 0) << out.str();
}

// Tiled saves only what a designer changed: one half of a vector alone keeps the other half
// from the template, and one field spelt both ways is fine while the values agree.
TEST_F(TiledMaps, AHalfOfAVectorAloneKeepsTheTemplatesOtherHalf) {
  templates["Items/Sized"] = std::make_shared<Template>(
      "Items/Sized", Json::parse(R"({"name": "Sized", "components": [{"type": "TiledGadget", "Size": [3, 4], "Count": 2}]})"));
  Json map = Json::parse(kLevel);
  map["layers"][2]["objects"].push_back({{"id", 30}, {"name", "Half"}, {"class", "Items/Sized"}, {"x", 0}, {"y", 0},
                                         {"point", true},
                                         {"properties",
                                          {{{"name", "Size[1]"}, {"type", "float"}, {"value", 9}},
                                           {{"name", "Count"}, {"type", "int"}, {"value", 5}},
                                           {{"name", "TiledGadget.Count"}, {"type", "int"}, {"value", 5}}}}});
  Scene("Level", map.dump());
  ASSERT_TRUE(World::Get().LoadSceneNow("Level"));
  SceneObject* half = World::Get().Find("Items/Half");
  ASSERT_NE(half, nullptr);
  auto* gadget = half->GetComponent<TiledGadget>();
  ASSERT_NE(gadget, nullptr);
  // Size[1] is the second half, y: the template's (3, 4) becomes (3, 9). Had the half been applied
  // to an empty vector, x would read 0.
  EXPECT_EQ(gadget->Size, (Vec2{3, 9}));
  EXPECT_EQ(gadget->Count, 5);
}
