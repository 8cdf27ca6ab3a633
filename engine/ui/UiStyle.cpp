#include "engine/ui/UiStyle.hpp"

namespace eng {

bool ReadUiAlignment(const Json& v, int& out, const char* const names[3], std::string& err) {
  int found = -1;
  if (v.is_number_integer()) {
    found = v.get<int>();
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    for (int i = 0; i < 3 && found < 0; ++i)
      if (s == names[i]) found = i;
    if (s == "centre") found = 1;  // both spellings
  }
  if (found < 0 || found > 2) {
    err = std::string("expected ") + names[0] + ", " + names[1] + ", " + names[2] + " or 0..2";
    return false;
  }
  out = found;
  return true;
}

}  // namespace eng
