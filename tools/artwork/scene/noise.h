#pragma once
// Deterministic noise for the painted textures: every value depends only on
// the coordinates and a seed, so the pictures come out the same on every run.
#include <cstdint>

namespace scene {

// A pseudo-random value in [0, 1) for one lattice point.
double hash01(int x, int y, uint32_t seed);

// Smoothly interpolated value noise in [0, 1), one lattice cell per unit.
double valueNoise(double x, double y, uint32_t seed);

// Fractal sum of value noise: octaves at doubling frequency and halving
// weight, normalised back to [0, 1).
double fbm(double x, double y, int octaves, uint32_t seed);

double smoothstep(double edge0, double edge1, double x);
double clamp01(double v);

}  // namespace scene
