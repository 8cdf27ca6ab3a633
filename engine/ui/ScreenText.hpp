#pragma once
// The text package's label on a canvas.
#include "engine/ui/TextLabel.hpp"

namespace eng {

class ScreenText : public TextLabel {};

}  // namespace eng
