#include "grid/planks.h"

#include <algorithm>
#include <iterator>

#include "grid/texture.h"

namespace grid {
namespace {

constexpr int kLeft = 33, kRight = 663, kTop = 63, kBottom = 380;

// Board heights from the panel's top row down; each board after the first
// begins with a seam.
constexpr int kBoardHeights[] = {21, 28, 17, 30, 24, 13, 29, 26, 19, 30, 23, 27, 31};

constexpr Rgb kWood{43, 34, 30};

// Brightness of the wood at (x, y) on board `board`, about 1 on average:
// long wavy grain lines, finer fibres and a tone of its own per board.
double grain(int x, int y, int board) {
    const uint32_t seed = 1000u + uint32_t(board);
    const double tone = 0.86 + 0.28 * hash01(board, 7, 99);
    const double warp = 2.5 * valueNoise(x / 70.0, board * 3.1, seed + 50);
    const double lines = valueNoise(x / 55.0, (y + warp) / 1.6, seed);
    const double streaks = valueNoise(x / 180.0, (y + warp) / 5.0, seed + 100);
    const double fibre = valueNoise(x / 4.0, y / 0.9, seed + 200);
    return tone * (0.55 + 0.45 * lines + 0.35 * streaks + 0.12 * fibre);
}

// Where the seam above board `board` (1 or more) lies at column x: sawn
// boards are not quite straight, so each seam runs a little aslant and
// wanders by a fraction of a pixel along its length.
double seamAt(int board, int boardTop, int x) {
    const double slant = 1.6 * (hash01(board, 3, 41) - 0.5);
    const double wander = 0.9 * (valueNoise(x / 110.0, board * 5.3, 77) - 0.5);
    return boardTop + slant * (x - (kLeft + kRight) / 2.0) / (kRight - kLeft) + wander;
}

// How much of the pixel row [y, y + 1) lies within [a, b).
double overlap(int y, double a, double b) {
    return std::clamp(std::min(b, y + 1.0) - std::max(a, double(y)), 0.0, 1.0);
}

}  // namespace

void drawPlanks(cairo_surface_t* picture) {
    constexpr int kBoards = int(std::size(kBoardHeights));
    int tops[kBoards];
    for (int board = 0, top = kTop; board < kBoards; top += kBoardHeights[board++]) tops[board] = top;
    Pixels pixels(picture);
    for (int x = kLeft; x <= kRight; ++x) {
        double seams[kBoards];  // seams[0] is unused: the first board has none
        for (int board = 1; board < kBoards; ++board) seams[board] = seamAt(board, tops[board], x);
        for (int y = kTop; y <= kBottom; ++y) {
            // A seam: a dark line with a light line just below it, each a
            // pixel high, smoothed where it falls between rows.
            int board = 0;
            while (board + 1 < kBoards && seams[board + 1] <= y + 0.5) ++board;
            double dark = 0, light = 0;
            for (int b = 1; b < kBoards; ++b) {
                const double depth = 0.9 + 0.2 * hash01(x, b, 7);
                dark += overlap(y, seams[b], seams[b] + 1) * depth;
                light += overlap(y, seams[b] + 1, seams[b] + 2) * depth;
            }
            dark = std::min(dark, 1.0);
            light = std::min(light, 1.0 - dark);
            const double shade = dark * 0.3 + light * 1.55 + (1 - dark - light) * grain(x, y, board);
            // Soft fade into the black, broadest at the top and bottom.
            const double a = smoothstep(kLeft - 1, 51, x) * smoothstep(kRight + 1, 643, x) *
                             smoothstep(kTop - 1, 100, y) * smoothstep(kBottom + 1, 345, y);
            const Rgb under = pixels.get(x, y);
            pixels.set(x, y,
                       {under.r * (1 - a) + kWood.r * shade * a, under.g * (1 - a) + kWood.g * shade * a,
                        under.b * (1 - a) + kWood.b * shade * a});
        }
    }
}

}  // namespace grid
