#include "grid/planks.h"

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

}  // namespace

void drawPlanks(cairo_surface_t* picture) {
    Pixels pixels(picture);
    int boardTop = kTop;
    for (int board = 0; board < int(std::size(kBoardHeights)); ++board) {
        for (int y = boardTop; y < boardTop + kBoardHeights[board] && y <= kBottom; ++y) {
            // A seam: a dark line with a light line just below it.
            const bool seam = board > 0 && y <= boardTop + 1;
            const double seamShade = y == boardTop ? 0.3 : 1.55;
            for (int x = kLeft; x <= kRight; ++x) {
                const double shade = seam ? seamShade * (0.9 + 0.2 * hash01(x, y, 7)) : grain(x, y, board);
                // Soft fade into the black, broadest at the top and bottom.
                const double a = smoothstep(kLeft - 1, 51, x) * smoothstep(kRight + 1, 643, x) *
                                 smoothstep(kTop - 1, 100, y) * smoothstep(kBottom + 1, 345, y);
                const Rgb under = pixels.get(x, y);
                pixels.set(x, y,
                           {under.r * (1 - a) + kWood.r * shade * a, under.g * (1 - a) + kWood.g * shade * a,
                            under.b * (1 - a) + kWood.b * shade * a});
            }
        }
        boardTop += kBoardHeights[board];
    }
}

}  // namespace grid
