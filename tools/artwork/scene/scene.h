#pragma once
// The scene behind screens 1 to 3: a sepia night photograph of an old wooden
// schoolhouse at the left, a parchment panel at the right and a black strip at
// the right edge. It is painted once and each picture is cut out of it.
#include <cairo.h>

namespace scene {

// Scene coordinates are those of the start picture; the scene reaches
// kTop rows above it because the other two pictures show more sky.
constexpr int kTop = -31;
constexpr int kWidth = 634;
constexpr int kHeight = 318;

// Columns where the photograph gives way to the parchment, and where the
// parchment gives way to the black strip.
constexpr int kParchmentLeft = 310;
constexpr int kParchmentRight = 617;
// The photograph is painted up to here; the parchment covers the rest of it.
constexpr int kPhotographRight = kParchmentLeft + 10;

// A canvas of the whole scene, drawn on in scene coordinates.
struct Canvas {
    cairo_surface_t* surface;  // kWidth by kHeight, RGB24
    cairo_t* cr;               // translated so that (0, 0) is the start picture's corner
};
Canvas newCanvas();
void destroyCanvas(Canvas& canvas);

// Paints the photograph, the parchment and the strip. The caller owns the surface.
cairo_surface_t* paintScene();

// The scene with the witch flying in its photograph, over the bell tower: a
// copy of `scene`, developed again where she flies. The caller owns it.
cairo_surface_t* withWitch(cairo_surface_t* scene);

// Copies the width by height window whose top-left corner is at scene (x, y).
cairo_surface_t* cutOut(cairo_surface_t* scene, int x, int y, int width, int height);

}  // namespace scene
