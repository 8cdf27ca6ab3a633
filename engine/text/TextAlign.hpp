#pragma once
// Horizontal and vertical placement of text in its box. Data files may write them as names
// ("left", "center", "right"; "top", "middle", "bottom") or as numbers 0..2.
#include "engine/core/FieldCodec.hpp"

namespace eng {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign { Top = 0, Middle = 1, Bottom = 2 };

// The share of the free space that goes before the text: 0, 0.5 or 1.
inline float AlignFactor(TextAlign a) { return static_cast<float>(static_cast<int>(a)) * 0.5f; }
inline float AlignFactor(TextVAlign a) { return static_cast<float>(static_cast<int>(a)) * 0.5f; }

// 0..2 from a number or one of `names` ("centre" is taken for the middle one too); false with
// the names it expects in `err`, `out` unchanged.
[[nodiscard]] bool ReadAlignment(const Json& v, int& out, const char* const names[3], std::string& err);

template <class E>
struct AlignmentNames;
template <>
struct AlignmentNames<TextAlign> {
  static constexpr const char* names[3] = {"left", "center", "right"};
};
template <>
struct AlignmentNames<TextVAlign> {
  static constexpr const char* names[3] = {"top", "middle", "bottom"};
};

template <class E>
struct AlignmentCodec {
  [[nodiscard]] static bool Read(const Json& v, E& out, BuildContext&, std::string& err) {
    int i = 0;
    if (!ReadAlignment(v, i, AlignmentNames<E>::names, err)) return false;
    out = static_cast<E>(i);
    return true;
  }
};

template <>
struct FieldCodec<TextAlign> : AlignmentCodec<TextAlign> {};
template <>
struct FieldCodec<TextVAlign> : AlignmentCodec<TextVAlign> {};

}  // namespace eng
