#pragma once
// Registers the UI component types and their fields with the component registry, so scene
// and template files can build UIs ("Canvas", "UiRect", "Image", "Button", ...).
namespace eng {

class UiComponentTypes {
 public:
  static void Register();  // once; later calls do nothing
};

}  // namespace eng
