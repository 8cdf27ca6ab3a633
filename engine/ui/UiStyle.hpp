#pragma once
// Small value types shared by the UI controls and the painter that draws them.
#include <string>
#include <type_traits>

#include "engine/core/FieldCodec.hpp"
#include "engine/text/TextAlign.hpp"

namespace eng {

// Where a text sits in its rect, across and down: the text module's alignments.
using UiTextAlign = TextAlign;
using UiTextVAlign = TextVAlign;

// Partial drawing of an image, for progress bars (data files: 0 none, 1 horizontal,
// 2 vertical). Origin 0 fills from the left (or top), 1 from the right (or bottom).
enum class FillMethod { None, Horizontal, Vertical };

// Distances from the four edges of a rect or sprite.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const Insets&) const = default;
  constexpr bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// [left, top, right, bottom], or one number for all four.
template <>
struct FieldCodec<Insets> {
  [[nodiscard]] static bool Read(const Json& v, Insets& out, BuildContext&, std::string& err) {
    if (v.is_number()) {
      float f = v.get<float>();
      out = {f, f, f, f};
      return true;
    }
    if (!v.is_array() || v.size() != 4) return err = "expected [left, top, right, bottom] or one number", false;
    float f[4];
    for (size_t i = 0; i < 4; ++i) {
      if (!v[i].is_number()) return err = "expected [left, top, right, bottom] or one number", false;
      f[i] = v[i].get<float>();
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace eng
