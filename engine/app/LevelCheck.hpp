#pragma once
// `urgecat --check-level MAP`: reads a level map and builds its objects as the game would
// (tilesets, templates, properties, references, required fields) without starting any of
// them, and names every problem, one line each, with the object and field at fault.
#include <ostream>
#include <string>

namespace eng {

// Writes the problems (or one line saying the map is fine) to `out`; 0 when clean, 1 when not.
// The assets folder, the project's layers and the component types must be set up.
int CheckLevelFile(const std::string& file, std::ostream& out);

}  // namespace eng
