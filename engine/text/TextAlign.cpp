/*
 * Reads an alignment as 0..2 from JSON: an integer in that range directly, a string by its
 * position in `names`. Anything else, such as 3 or 1.5, sets `err`.
 */
#include "engine/text/TextAlign.hpp"

namespace eng {

bool ReadAlignment(const Json& v, int& out, const char* const names[3], std::string& err) {
  if (v.is_number_integer()) {
    int i = v.get<int>();
    if (i >= 0 && i <= 2) return out = i, true;
  } else if (v.is_string()) {
    std::string s = v.get<std::string>();
    for (int i = 0; i < 3; ++i)
      if (s == names[i] || (i == 1 && s == "centre")) return out = i, true;
  }
  err = std::string("expected \"") + names[0] + "\", \"" + names[1] + "\" or \"" + names[2] + "\"";
  return false;
}

}  // namespace eng
