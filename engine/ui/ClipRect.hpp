#pragma once
// Children of this object are drawn, and can be touched, only inside its rect. A scroll
// view's viewport carries one.
#include "engine/core/Component.hpp"

namespace eng {

class ClipRect : public Component {};

}  // namespace eng
