#include "engine/ui/UiStyle.hpp"

namespace eng {}  // namespace eng
