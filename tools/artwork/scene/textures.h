#pragma once
// Grey procedural textures for the schoolhouse, drawn in luminance before the
// photograph is toned: each is a function of scene coordinates.
#include <cairo.h>

#include <cstdint>
#include <functional>

namespace scene {

using Shader = std::function<double(double x, double y)>;

// A scene-sized grey pattern whose pixel at scene (x, y) is shader(x, y),
// computed over the photograph's columns only.
cairo_pattern_t* texture(const Shader& shader);

// Overlapping clapboards, weathered; `level` is the light on the wall.
double clapboard(double x, double y, double level, uint32_t seed);

// How much of the glow behind the clouds reaches scene (x, y): 1 close to it
// at the upper right, falling off across the building toward the lower left.
double glowLight(double x, double y);

// Rows of worn wooden shingles.
double shingles(double x, double y, double level, uint32_t seed);

// Rough wood for posts, trim and bargeboards.
double trim(double x, double y, double level, uint32_t seed);

}  // namespace scene
