// Lets the page's own scripts (the browser test, the benchmark) read the running game: the
// state dump, where a control sits, so a test can touch it as a finger would, and which
// characters of a text the game's font cannot draw. Only the
// browser build compiles it (web/WebPage.cmake exports the functions to JavaScript by name).
#ifdef __EMSCRIPTEN__
#include <SDL_ttf.h>
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/app/App.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/UiFinder.hpp"
#include "engine/ui/UiLayout.hpp"

namespace {

// The returned text stays valid until the next call; the page copies it at once.
const char* keep(std::string text) {
  static std::string last;
  last = std::move(text);
  return last.c_str();
}

}  // namespace

extern "C" {

// The frames stepped so far; -1 before the App runs (cheap enough to ask every frame).
EMSCRIPTEN_KEEPALIVE long urgecat_frame() {
  eng::App* app = eng::App::Current();
  return app ? app->frame() : -1;
}

// The state dump (as --dump-state writes it) of the frame last stepped; "null" before the App runs.
EMSCRIPTEN_KEEPALIVE const char* urgecat_state() {
  eng::App* app = eng::App::Current();
  return keep(app ? app->StateDump().dump() : "null");
}

// The topmost active control whose object is named `key` (byLabel 0) or whose own label reads
// `key` (byLabel 1): its rectangle in output pixels and the output's size, as JSON; "null"
// when there is none.
EMSCRIPTEN_KEEPALIVE const char* urgecat_control(const char* key, int byLabel) {
  const std::string wanted = key ? key : "";
  eng::SceneObject* target = eng::UiFinder::TopmostControl([&](eng::SceneObject& o) {
    if (!byLabel) return o.name() == wanted;
    const eng::TextGraphic* label = eng::UiFinder::OwnLabel(o, true);
    return label && label->text == wanted;
  });
  eng::UiNode node;
  if (!target || !eng::UiLayout::Locate(*target, node)) return keep("null");
  const eng::Vec2 output = eng::RenderSystem::Get().outputSize();
  nlohmann::json j = {{"x", node.screen.x}, {"y", node.screen.y}, {"w", node.screen.w}, {"h", node.screen.h},
                      {"outputWidth", output.x}, {"outputHeight", output.y}};
  return keep(j.dump());
}

// The characters of `utf8` the game's own font has no glyph for (they would show as its empty
// box), each once, in order; "" when it draws them all. Spaces and line breaks are not glyphs.
EMSCRIPTEN_KEEPALIVE const char* urgecat_missing_glyphs(const char* utf8) {
  static TTF_Font* font = [] {
    eng::Font& shown = eng::Font::Default();
    return shown.usable() ? TTF_OpenFont(shown.file().c_str(), 16) : nullptr;
  }();
  const std::string_view text = utf8 ? utf8 : "";
  std::string missing;
  std::u32string seen;
  for (size_t at = 0; at < text.size();) {
    const char32_t cp = eng::DecodeUtf8(text, at);
    if (cp == U' ' || cp == U'\n' || cp == U'\t' || cp == 0x3000 || seen.find(cp) != std::u32string::npos) continue;
    seen.push_back(cp);
    if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) eng::AppendUtf8(missing, cp);
  }
  return keep(missing);
}

}  // extern "C"
#endif
