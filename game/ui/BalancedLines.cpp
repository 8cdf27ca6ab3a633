#include "ui/BalancedLines.hpp"

#include <algorithm>
#include <cmath>

BalancedText BalanceLines(eng::TextBlock& block, std::string_view utf8, eng::TextStyle style, float maxWidth) {
  auto measure = [&](float width) {
    style.wrap = width > 0;
    BalancedText out;
    out.size = block.Measure(utf8, width, style);
    out.lines = std::max<int>(1, static_cast<int>(block.layout().lines().size()));
    return out;
  };
  BalancedText fit = measure(0);
  if (fit.size.x <= maxWidth) return fit;
  // The fewest lines the width allows; the break width grows a quarter em at a time until
  // the text takes no more of them. Where even the full width needs another line (a break
  // held back by punctuation), the lines are balanced for one more.
  const float one = fit.size.x;
  int want = static_cast<int>(std::ceil(one / maxWidth));
  for (float w = one / static_cast<float>(want);;) {
    fit = measure(w);
    if (fit.lines <= want) return fit;
    if (w < maxWidth) {
      w = std::min(w + 0.25f * style.size, maxWidth);
    } else {
      if (fit.lines >= 64) return fit;
      ++want;
      w = one / static_cast<float>(want);
    }
  }
}
