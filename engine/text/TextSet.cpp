/*
 * Translates Chinese source texts by looking them up in the table of the current language.
 * SetLanguage gets a table from LoadTable, which keeps it for later switches, and points the
 * shared state at it. Shown, Has and Format then go through that pointer, where null means that
 * the source is used as it is. SystemLanguage works out a language from the environment or SDL and
 * leaves the current one alone.
 */
#include "engine/text/TextSet.hpp"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/assets/Folders.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/log/Log.hpp"
#include "engine/text/Utf8.hpp"

namespace eng::texts {

namespace {

struct Table {
  std::unordered_map<std::string, std::string> texts;
  std::set<std::string, std::less<>> warned;  // missing texts already named in the log
};

// `table` points at an entry owned by `tables`. Entries are added and stay until Reset, so a
// change of language does not invalidate views that Shown gave out earlier.
struct State {
  std::string language{kChinese};
  Table* table = nullptr;  // null in Chinese
  std::map<std::string, std::unique_ptr<Table>, std::less<>> tables;
  int generation = 0;
};

State& st() { return Engine::Current().Get<State>(); }  // the run's language

bool IsChinese(char32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Only a table that was read successfully is stored, so after a failure the next attempt to switch
// reads the file again.
Table* LoadTable(std::string_view code) {
  State& s = st();
  if (auto it = s.tables.find(code); it != s.tables.end()) return it->second.get();
  auto file = folders::AssetsFolder() / "text" / (std::string(code) + ".json");
  std::string problem;
  std::optional<nlohmann::json> doc = ReadJsonFile(file, problem);
  if (!doc) {
    LogError("[TextSet] " + problem);
    return nullptr;
  }
  auto table = std::make_unique<Table>();
  const nlohmann::json* texts = doc->is_object() && doc->contains("texts") ? &(*doc)["texts"] : nullptr;
  if (!texts || !texts->is_object()) {
    LogError("[TextSet] " + file.string() + ": needs an object \"texts\" mapping each Chinese text to its translation");
    return nullptr;
  }
  for (const auto& [zh, shown] : texts->items()) {
    // A bad entry costs only itself: the rest of the table loads, and Shown treats this text as
    // missing.
    if (!shown.is_string()) {
      LogError("[TextSet] " + file.string() + ": the text for \"" + zh + "\" is not a string");
      continue;
    }
    table->texts.emplace(zh, shown.get<std::string>());
  }
  Table* raw = table.get();
  s.tables.emplace(std::string(code), std::move(table));
  return raw;
}

}  // namespace

bool IsLanguage(std::string_view code) { return code == kChinese || code == kEnglish; }

bool SetLanguage(std::string_view code) {
  State& s = st();
  if (!IsLanguage(code)) return false;
  if (code == s.language) return true;
  Table* table = nullptr;
  // The table is loaded before any state changes, so a failure keeps the old language, table and
  // generation.
  if (code != kChinese && !(table = LoadTable(code))) return false;
  s.language = std::string(code);  // a copy first: GCC 12 warns wrongly on assigning the view
  s.table = table;
  ++s.generation;
  return true;
}

std::string_view Language() { return st().language; }

int Generation() { return st().generation; }

bool HoldsChinese(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    // ASCII is never Chinese: skip it without decoding.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    if (IsChinese(DecodeUtf8(text, at))) return true;
  }
  return false;
}

std::string_view Shown(std::string_view source) {
  State& s = st();
  if (!s.table || !HoldsChinese(source)) return source;
  std::string key(source);
  if (auto it = s.table->texts.find(key); it != s.table->texts.end()) return it->second;
  if (s.table->warned.insert(key).second) LogWarning("[TextSet] 缺少" + s.language + "文本, 显示中文: " + key);
  return source;
}

bool Has(std::string_view source) {
  const State& s = st();
  return !s.table || !HoldsChinese(source) || s.table->texts.count(std::string(source)) > 0;
}

// Placeholders are looked for in the translated pattern, which may therefore reorder them:
// "{1}/{0}" with "a" and "b" gives "b/a". The arguments are not scanned, so braces inside them
// stay as they are.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string_view shown = Shown(pattern);
  std::string out;
  out.reserve(shown.size() + 8);
  for (size_t i = 0; i < shown.size(); ++i) {
    // "{N}" with one digit: the game's texts need no more.
    if (shown[i] == '{' && i + 2 < shown.size() && shown[i + 2] == '}' && shown[i + 1] >= '0' && shown[i + 1] <= '9') {
      size_t n = static_cast<size_t>(shown[i + 1] - '0');
      // A placeholder with no matching argument vanishes from the result. "{12}" does not count as
      // a placeholder and is copied as written.
      if (n < args.size()) out.append(*(args.begin() + n));
      i += 2;
      continue;
    }
    out.push_back(shown[i]);
  }
  return out;
}

std::string LanguageOfLocale(std::string_view locale) {
  // The empty result makes SystemLanguage look further: with LC_ALL=C, LC_MESSAGES unset and
  // LANG=zh_CN.UTF-8 the answer is "zh".
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("POSIX.")) return "";
  return locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') && (locale[1] == 'h' || locale[1] == 'H')
             ? std::string(kChinese)
             : std::string(kEnglish);
}

std::string SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    // The first variable set decides, as POSIX has it, unless it names no language.
    std::string language = LanguageOfLocale(value);
    if (!language.empty()) return language;
  }
  std::string language;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // Only the first, most preferred locale counts. SDL ends the list with an entry whose language
    // is null, so this test also covers an empty list.
    if (locales[0].language) language = LanguageOfLocale(locales[0].language);
    SDL_free(locales);
  }
  return language.empty() ? std::string(kEnglish) : language;
}

void Reset() { st() = State{}; }

}  // namespace eng::texts
