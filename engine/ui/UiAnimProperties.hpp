#pragma once
// Animation properties of UI objects: "alpha" (the canvas group's alpha, else the colour
// alpha of the object's graphics), "anchoredPosition" and "size" (the UiRect's), and
// "fillAmount" (an image's).
namespace eng {

class UiAnimProperties {
 public:
  static void Register();  // once; later calls do nothing
};

}  // namespace eng
