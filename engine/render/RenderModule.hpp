#pragma once
// Hooks the renderer into the App and the asset system, once, as soon as the renderer is
// linked in: the App makes it at start-up from the command line (a window of --window WxH,
// --fullscreen; an offscreen image for --headless), draws and presents every frame in a
// window, draws only the frames photographed by --screenshot when headless, and ends it.
// Sprite (".svg", ".png") and SpriteAtlas (".atlas.json") are asset types; the render and
// text components are registered for scene and template files. The UI's canvases are drawn
// over the world as the overlay of order kCanvasOverlayOrder (others go below or above it).
namespace eng::render {

constexpr int kCanvasOverlayOrder = 0;

// Idempotent. Happens by itself when the renderer's code is linked in; a program that names
// no render class (the game binary before it uses any) calls it before App::Init.
bool Install();

}  // namespace eng::render
