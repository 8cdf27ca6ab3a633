/*
 * Cuts the namespaces off a type name in one pass.
 */
#include "engine/assets/TypeKey.hpp"

namespace eng {

std::string ShortTypeName(std::string_view qualified) {
  // The last "::" outside template arguments ends the namespaces.
  size_t start = 0;
  // "a::B<c::D>" gives "B<c::D>": start becomes 3, and the second "::" sits at depth 1.
  int depth = 0;
  for (size_t i = 0; i < qualified.size(); ++i) {
    char c = qualified[i];
    if (c == '<' || c == '(') ++depth;
    else if ((c == '>' || c == ')') && depth > 0) --depth;
    else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
  }
  return std::string(qualified.substr(start));
}

}  // namespace eng
