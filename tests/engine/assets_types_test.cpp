// Asset types: registration from any module, handles, names and the typed views of assets.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/Assets.hpp"
#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"
#include "support/TempAssets.hpp"

using namespace eng;

namespace sample {
// Registrations last for the whole process, so the tests that register a type or need it
// unregistered use structs of their own. This one stays unregistered until the last call of its
// test.
struct Loose {};
// Exists for its name alone, to show how template arguments are shortened.
template <class T>
struct Holder {};
struct Fragile {};
struct Never {};  // never registered
}  // namespace sample

namespace {
std::shared_ptr<Note> fixedNote(const std::string& text) { return std::make_shared<Note>(Note{text, ""}); }
}  // namespace

TEST(AssetsTypes, RegistrationGivesOneStableHandlePerType) {
  const AssetType* first = RegisterAssetType<Note>("Note", {".txt"}, [](auto&, auto&) { return fixedNote("one"); });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AssetTypeOf<Note>(), first);
  EXPECT_EQ(FindAssetType("Note"), first);
  EXPECT_EQ(first->name(), "Note");
  EXPECT_EQ(first->extensions(), std::vector<std::string>{".txt"});

  // Code may hold on to a type's handle, so registering again must change the loader and
  // extensions in place and keep the address.
  const AssetType* again = RegisterAssetType<Note>("Note", {".md"}, [](auto&, auto&) { return fixedNote("two"); });
  EXPECT_EQ(again, first) << "registering again replaces the loader behind the same handle";
  EXPECT_EQ(first->extensions(), std::vector<std::string>{".md"});
  // No file "x.md" is needed, as the loader ignores its arguments; the text "two" shows that the
  // new loader is the one in use.
  EXPECT_EQ(std::static_pointer_cast<Note>(first->Load("x.md", "x"))->text, "two");

  EXPECT_EQ(AssetTypeOf<sample::Never>(), nullptr);
  EXPECT_EQ(FindAssetType("Never"), nullptr);
}

TEST(AssetsTypes, TakenNamesAndMalformedExtensionsAreRefused) {
  log::Capture capture;
  // Makes sure the name "Note" is taken, whichever tests ran before this one.
  RegisterNoteType();
  auto loader = [](auto&, auto&) { return std::make_shared<sample::Loose>(); };
  EXPECT_EQ(RegisterAssetType<sample::Loose>("Note", {".txt"}, loader), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "the name belongs to another type"));
  // An extension without its dot, an empty extension list and an empty name are refused in turn.
  EXPECT_EQ(RegisterAssetType<sample::Loose>("Loose", {"txt"}, loader), nullptr);
  EXPECT_EQ(RegisterAssetType<sample::Loose>("Loose", {}, loader), nullptr);
  EXPECT_EQ(RegisterAssetType<sample::Loose>("", {".l"}, loader), nullptr);
  EXPECT_EQ(AssetTypeOf<sample::Loose>(), nullptr);
  // The refused attempts must leave nothing behind, so the name "Loose" is still free for a
  // correct call.
  EXPECT_NE(RegisterAssetType<sample::Loose>("Loose", {".l"}, loader), nullptr);
}

TEST(AssetsTypes, NamesAreTheRegisteredOnesElseTheBareClassName) {
  RegisterNoteType();
  EXPECT_EQ(AssetTypeName<Note>(), "Note");
  EXPECT_EQ(AssetTypeName<Template>(), "Template") << "the engine registers templates itself";
  EXPECT_EQ(AssetTypeOf<Template>()->extensions(), std::vector<std::string>{".json"});
  EXPECT_EQ(AssetTypeName<sample::Never>(), "Never");
  // Only the outer namespace is cut; the argument inside the angle brackets keeps its own. Cutting
  // at the last "::" would leave "Never>".
  EXPECT_EQ(AssetTypeName<sample::Holder<sample::Never>>(), "Holder<sample::Never>");
  EXPECT_EQ(ShortTypeName("{anonymous}::Thing"), "Thing");
  EXPECT_EQ(ShortTypeName("Plain"), "Plain");
}

TEST(AssetsTypes, AnAssetGivesItsObjectOnlyAsItsOwnType) {
  RegisterNoteType();
  auto note = fixedNote("hello");
  Asset asset = Asset::Of(note);
  EXPECT_EQ(asset.type(), AssetTypeOf<Note>());
  EXPECT_EQ(asset.As<Note>(), note);
  // The wrong type gives null and not a reinterpreted pointer: the asset carries its type handle
  // beside the object and compares it before handing the object out.
  EXPECT_EQ(asset.As<Template>(), nullptr);
  EXPECT_EQ(Asset().As<Note>(), nullptr);
  EXPECT_FALSE(Asset());
  // Two assets are equal when type and object match, however they were made.
  EXPECT_EQ(Asset(AssetTypeOf<Note>(), note), asset);
}

TEST(AssetsTypes, FailingLoadersAndUnregisteredTypesAreReportedAndGiveNothing) {
  TempAssets assets;
  assets.Resource("Thing.frag", "x");
  // The return type is written out because a lambda that just throws would be deduced to return
  // void. The exception must not reach the caller: it becomes an error line of file name and
  // message, and the load gives null.
  RegisterAssetType<sample::Fragile>(
      "Fragile", {".frag"}, [](auto&, auto&) -> std::shared_ptr<sample::Fragile> { throw std::runtime_error("bad bytes"); });
  log::Capture capture;
  EXPECT_EQ(Assets::Load<sample::Fragile>("Thing"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Thing.frag: bad bytes"));
  EXPECT_EQ(Assets::CachedCount(), 0u);

  EXPECT_EQ(Assets::Load<sample::Never>("Thing"), nullptr);
  // The message keeps the full name "sample::Never", whereas AssetTypeName gives the bare "Never".
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no asset type registered for sample::Never"));
}
