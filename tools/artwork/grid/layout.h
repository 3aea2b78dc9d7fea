#pragma once
// The symbol grid: which kind stands at each grid number, where each symbol
// box begins, and each kind's box. Leo stands at the multiples of 9 and
// nowhere else, so every two-digit number less the sum of its digits lands
// on Leo.
#include "grid/symbols.h"

namespace grid {

constexpr int kRows = 6;
constexpr int kColumns = 14;
constexpr int kCells = kRows * kColumns;

// First picture row of grid row r (1 to 6).
constexpr int rowTop(int r) { return 75 + 50 * (r - 1); }

// The printed numbers end on this row, counted from rowTop.
constexpr int kNumberBottom = 37;

struct KindBox {
    int width, height;
    int top;  // first row, counted from rowTop
};

constexpr KindBox kindBox(Kind kind) {
    switch (kind) {
        case Kind::Leo:
            return {24, 29, 0};
        case Kind::Aries:
            return {31, 28, 1};
        case Kind::Taurus:
            return {27, 28, 1};
        case Kind::Gemini:
            return {25, 25, 0};
        case Kind::Cancer:
            return {29, 22, 1};
        case Kind::Virgo:
            return {24, 28, 1};
        case Kind::Libra:
            return {24, 19, 2};
        case Kind::Scorpio:
            return {26, 28, 1};
        case Kind::Sagittarius:
            return {23, 23, 1};
        case Kind::Capricorn:
            return {29, 27, 1};
        case Kind::Aquarius:
            return {27, 19, 3};
        case Kind::Pisces:
            return {19, 24, 0};
        case Kind::Ampersand:
            return {36, 27, 1};
        case Kind::CursiveEr:
            return {31, 20, 6};
    }
    return {0, 0, 0};
}

// Kind at grid number n (1 to 84), row by row from the top left.
inline Kind kindAt(int n) {
    using K = Kind;
    // clang-format off
    static const Kind kinds[kCells] = {
        // grid row 1: 1 to 14, each kind once
        K::Aquarius, K::CursiveEr, K::Ampersand, K::Libra, K::Sagittarius, K::Taurus, K::Gemini,
        K::Virgo, K::Leo, K::Cancer, K::Scorpio, K::Pisces, K::Aries, K::Capricorn,
        // grid row 2: 15 to 28
        K::Capricorn, K::Aquarius, K::Pisces, K::Leo, K::Virgo, K::Scorpio, K::Cancer,
        K::Gemini, K::Ampersand, K::Taurus, K::Aries, K::Virgo, K::Leo, K::Sagittarius,
        // grid row 3: 29 to 42
        K::Cancer, K::Sagittarius, K::Virgo, K::Pisces, K::Ampersand, K::Scorpio, K::Libra,
        K::Leo, K::Capricorn, K::Gemini, K::CursiveEr, K::Aquarius, K::Aries, K::Sagittarius,
        // grid row 4: 43 to 56
        K::Aries, K::Taurus, K::Leo, K::Aquarius, K::Sagittarius, K::Scorpio, K::Cancer,
        K::Ampersand, K::Capricorn, K::Virgo, K::Gemini, K::Leo, K::Libra, K::Cancer,
        // grid row 5: 57 to 70
        K::Taurus, K::Virgo, K::Sagittarius, K::Capricorn, K::Aquarius, K::CursiveEr, K::Leo,
        K::Cancer, K::Gemini, K::Scorpio, K::Aries, K::Pisces, K::Libra, K::Ampersand,
        // grid row 6: 71 to 84
        K::Ampersand, K::Leo, K::Taurus, K::Scorpio, K::Aquarius, K::Capricorn, K::Sagittarius,
        K::Aries, K::CursiveEr, K::Libra, K::Leo, K::Cancer, K::Gemini, K::Virgo,
    };
    // clang-format on
    return kinds[n - 1];
}

// Left edge (picture column) of the symbol box in grid row r, column c.
inline int symbolLeft(int r, int c) {
    static const int left[kRows][kColumns] = {
        {40, 83, 126, 177, 218, 257, 301, 342, 382, 422, 467, 510, 545, 592},
        {69, 114, 158, 194, 234, 274, 316, 361, 402, 452, 496, 543, 583, 623},
        {39, 84, 124, 164, 199, 250, 292, 333, 373, 418, 459, 503, 546, 593},
        {69, 116, 160, 200, 244, 284, 326, 371, 422, 467, 506, 547, 588, 628},
        {39, 83, 123, 163, 208, 252, 295, 335, 380, 422, 464, 511, 546, 586},
        {69, 119, 160, 204, 246, 290, 335, 375, 421, 465, 505, 545, 590, 632},
    };
    return left[r - 1][c - 1];
}

}  // namespace grid
