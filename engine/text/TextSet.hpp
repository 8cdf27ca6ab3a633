#pragma once
// The texts a player reads, in the language they chose. Every text is written in Chinese in
// the game's data and code; another language is a table in <assets>/text/<code>.json that maps
// each Chinese text to its own ("texts": {"返回": "Back"}). Engine and game code pass the
// Chinese text and draw what `Shown` gives; labels do it themselves when they draw.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::texts {

inline constexpr std::string_view kChinese = "zh";
inline constexpr std::string_view kEnglish = "en";

// "zh" or "en": the languages the game ships texts for.
bool IsLanguage(std::string_view code);

// Switches the language; its table is read on first use from <assets>/text/<code>.json. An
// unknown code, or a table that cannot be read (logged as an error), leaves the language as it
// was and returns false.
bool SetLanguage(std::string_view code);
std::string_view Language();
// Counts language changes, so a cached translation knows when it went stale.
int Generation();

// `source` as the player sees it: itself in Chinese, or when it holds no Chinese (a number, a
// text already translated); else the table's text. A text missing from the table is shown in
// Chinese, and a warning names it once. The view stays valid as long as `source` does.
std::string_view Shown(std::string_view source);
// Shown(pattern) with "{0}", "{1}" ... replaced by `args`: Format("第{0}难", {"3"}).
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
// Whether the current table has a text for `source` (always true in Chinese).
bool Has(std::string_view source);
// Whether `text` holds a Chinese character, i.e. needs a translation.
bool HoldsChinese(std::string_view text);

// The language of a first launch from the system's settings: "zh" for a Chinese locale
// (LC_ALL, LC_MESSAGES, LANG, then SDL's preferred locales, which carry a browser's
// language), "en" for any other and when nothing names one.
std::string SystemLanguage();
// The rule behind it, for one locale name ("zh_CN.UTF-8", "en-US", "C"); empty when it names
// no language ("", "C", "POSIX").
std::string LanguageOfLocale(std::string_view locale);

// Marks a Chinese text in code that a player reads (the text-set test checks each has its
// translations); labels translate it when they draw it.
constexpr const char* PlayerText(const char* zh) { return zh; }

// Forgets the tables and goes back to Chinese (tests).
void Reset();

}  // namespace eng::texts
