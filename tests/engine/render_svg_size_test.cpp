// The size an SVG declares decides its world size and raster size.
#include <gtest/gtest.h>

#include "engine/render/ImageSource.hpp"

using namespace eng;

// Gives ReadSvgSize short documents and checks whether it finds a size and which one; width and
// height are compared only where it succeeds.
TEST(RenderSvgSize, ReadsWidthHeightUnitsAndViewBox) {
  struct Case {
    const char* doc;
    bool ok;
    float w, h;
  };
  // An inch counts as 96 pixels, and percentages fall back to the viewBox. With a 64 by 32
  // viewBox, a width of 128 gives height 64.
  const Case cases[] = {
      {"<svg width='30' height='20'>", true, 30, 20},
      {"<?xml version='1.0'?><!-- <svgx> --><svg xmlns='x' width=\"30px\" height=\"1in\">", true, 30, 96},
      {"<svg viewBox='0 0 64 32'>", true, 64, 32},
      {"<svg viewBox='0,0,64,32' width='128'>", true, 128, 64},  // one side keeps the proportions
      {"<svg stroke-width='3' viewBox='0 0 10 10'>", true, 10, 10},
      {"<svg width='50%' height='50%' viewBox='0 0 8 4'>", true, 8, 4},
      {"<svg width='10'>", false, 0, 0},
      {"<svgz width='10' height='10'>", false, 0, 0},
      {"no picture", false, 0, 0},
  };
  for (const Case& c : cases) {
    float w = 0, h = 0;
    EXPECT_EQ(ReadSvgSize(c.doc, w, h), c.ok) << c.doc;
    if (c.ok) {
      EXPECT_FLOAT_EQ(w, c.w) << c.doc;
      EXPECT_FLOAT_EQ(h, c.h) << c.doc;
    }
  }
}
