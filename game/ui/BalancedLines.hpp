#pragma once
// Where to break a text so that no line is left with a lone character: on one line when it
// fits, else on as few lines as the width allows, of about equal length. Shared by the
// speech bubble and the screen's text boxes.
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/text/TextBlock.hpp"

struct BalancedText {
  eng::Vec2 size;  // of the laid-out text, in the style's units
  int lines = 1;
  float breakWidth = 0;  // the width it was broken at; 0: one line, unbroken
};

// Lays `utf8` out in `block` (its layout is the result's) no wider than `maxWidth`, in the
// units of `style.size`; `style.wrap` is set as the search needs.
BalancedText BalanceLines(eng::TextBlock& block, std::string_view utf8, eng::TextStyle style, float maxWidth);
