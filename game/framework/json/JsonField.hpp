#pragma once
// Field tables for the JSON mapper. A stored record lists its public fields, in declaration
// order, as a static constexpr tuple `JsonFields` of JsonField entries; that order is the
// key order of the written text.
#include <string_view>

template <class C, class M>
struct JsonField {
  std::string_view name;
  M C::*member;
};

// Spelled out because clang 14 cannot deduce an aggregate's template arguments by itself.
template <class C, class M>
JsonField(std::string_view, M C::*) -> JsonField<C, M>;

template <class T>
concept JsonRecord = requires {
  T::JsonFields;
};
