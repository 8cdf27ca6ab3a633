#pragma once
// Animation properties of world sprites: "sprite" (the picture's path), "flipX" and "flipY"
// (mirroring, so one set of right-facing frames serves both directions) and "alpha" (the
// colour's alpha), each applied to the object's SpriteRenderer.
namespace eng {

class RenderAnimProperties {
 public:
  static void Register();  // once; later calls do nothing
};

}  // namespace eng
