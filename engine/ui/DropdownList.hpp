#pragma once
// Builds the list a dropdown opens: on its outermost canvas, above everything else there, a
// transparent blocker over the whole canvas that closes the list, and the list itself with
// one button per option ("Item 0", "Item 1" ...), each with a label of the dropdown's text
// kind reading the option.
namespace eng {

class SceneObject;
class DropdownBase;

class DropdownList {
 public:
  struct Parts {
    SceneObject* blocker = nullptr;
    SceneObject* list = nullptr;
  };
  // False when the dropdown is not under a canvas.
  static bool Open(DropdownBase& dropdown, Parts& out);
};

}  // namespace eng
