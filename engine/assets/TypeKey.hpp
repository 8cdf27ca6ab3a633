#pragma once
// Identity and name of a C++ type that work for incomplete types too, so that code which only
// forward-declares an asset class (a sprite, say) can still ask for assets of it.
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

namespace detail {
template <class T>
struct TypeTag {
  static constexpr char id = 0;
};
template <class T>
std::string_view RawTypeName() {
  return __PRETTY_FUNCTION__;
}
}  // namespace detail

// One distinct address per type.
template <class T>
const void* TypeKey() {
  return &detail::TypeTag<std::remove_cv_t<T>>::id;
}

// "eng::Template", "{anonymous}::Note" (as the compiler spells it).
template <class T>
std::string_view QualifiedTypeName() {
  std::string_view text = detail::RawTypeName<std::remove_cv_t<T>>();
  size_t begin = text.find("T = ");
  if (begin == std::string_view::npos) return text;
  begin += 4;
  size_t end = text.find_first_of(";]", begin);
  return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// The name without its namespaces: "eng::Holder<eng::Sprite>" -> "Holder<eng::Sprite>".
std::string ShortTypeName(std::string_view qualified);

}  // namespace eng
