/*
 * Gives deterministic noise in layers: hash01 turns a lattice point and a seed into a value in [0,
 * 1), valueNoise blends the four corners of a cell, and fbm adds octaves.
 */
#include "scene/noise.h"

#include <cmath>

namespace scene {

double hash01(int x, int y, uint32_t seed) {
    // A small integer mixer (in the spirit of lowbias32): cheap and well spread.
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits over 2^24 give a value in [0, 1) that a double holds exactly.
    return double(h >> 8) / double(1u << 24);
}

double valueNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = x - fx, ty = y - fy;
    // The weights 3t² − 2t³ have zero slope at both ends, so cell borders show no creases.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double fbm(double x, double y, int octaves, uint32_t seed) {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Every octave gets its own seed, 101 apart.
        sum += weight * valueNoise(x, y, seed + uint32_t(i) * 101u);
        total += weight;
        weight *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the sum in [0, 1).
    return sum / total;
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace scene
