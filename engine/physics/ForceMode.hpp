#pragma once
// How a force is given to a body: Force acts over the next physics step (continuous),
// Impulse changes the velocity at once.
namespace eng {

enum class ForceMode { Force, Impulse };

}  // namespace eng
