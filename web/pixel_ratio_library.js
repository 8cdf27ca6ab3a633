// emcc --js-library: SDL sizes the canvas's backing store by emscripten_get_device_pixel_ratio();
// it gets the ratio the page draws at (web/render_scale.js), the device's own when that is absent.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    if (Module['urgecatPixelRatio']) return Module['urgecatPixelRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
