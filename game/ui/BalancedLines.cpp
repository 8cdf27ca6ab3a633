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
  // the text takes no more of them.
  const int want = static_cast<int>(std::ceil(fit.size.x / maxWidth));
  for (float w = fit.size.x / static_cast<float>(want);; w = std::min(w + 0.25f * style.size, maxWidth)) {
    fit = measure(w);
    fit.breakWidth = w;
    if (fit.lines <= want || w >= maxWidth) return fit;
  }
}
