// Checks the committed symbol grid picture of screen 4 pixel by pixel: size
// and format, the frame, interior and plank panel, both instruction lines,
// the 84 symbols and their numbers, and the answer rule that the trick rests
// on: the Leo drawing stands at the multiples of 9 and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "artwork/dots.h"
#include "support/bmp.h"

namespace {

using artwork_test::dotsIn;
using artwork_test::Mark;
using artwork_test::smallMarks;
using artwork_test::whiteness;

using test_support::Bmp;
using test_support::Box;
using test_support::inkBox;
using test_support::Mean;
using test_support::mean;
using test_support::Rgb;

const Bmp& picture() {
    static const Bmp bmp = test_support::readBmp(std::string(ASSETS_DIR) + "/symbol-grid.bmp");
    return bmp;
}

bool isRed(const Rgb& p) { return p.r - std::max(p.g, p.b) >= 64; }
bool isWhite(const Rgb& p) { return std::min({p.r, p.g, p.b}) >= 100 && std::abs(p.r - p.b) < 40; }

// ---- The grid as the picture must show it ----------------------------------

enum Kind {
    Leo,
    Aries,
    Taurus,
    Gemini,
    Cancer,
    Virgo,
    Libra,
    Scorpio,
    Sagittarius,
    Capricorn,
    Aquarius,
    Pisces,
    Ampersand,
    CursiveEr,
    KindCount
};

struct KindRule {
    const char* name;
    int minWidth, maxWidth, minHeight, maxHeight;
    int minTop, maxTop, minBottom, maxBottom;  // rows from the grid row's top T
    std::vector<int> numbers;
};

const std::map<Kind, KindRule>& kinds() {
    static const std::map<Kind, KindRule> table = {
        {Leo, {"Leo", 23, 24, 29, 30, 0, 0, 28, 29, {9, 18, 27, 36, 45, 54, 63, 72, 81}}},
        {Aries, {"Aries", 30, 31, 28, 28, 1, 1, 28, 28, {13, 25, 41, 43, 67, 78}}},
        {Taurus, {"Taurus", 27, 27, 28, 29, 1, 1, 28, 29, {6, 24, 44, 57, 73}}},
        {Gemini, {"Gemini", 24, 25, 25, 25, 0, 0, 24, 24, {7, 22, 38, 53, 65, 83}}},
        {Cancer, {"Cancer", 28, 29, 21, 23, 1, 2, 22, 23, {10, 21, 29, 49, 56, 64, 82}}},
        {Virgo, {"Virgo", 23, 24, 28, 28, 1, 1, 28, 28, {8, 19, 26, 31, 52, 58, 84}}},
        {Libra, {"Libra", 24, 24, 19, 19, 2, 2, 20, 20, {4, 35, 55, 69, 80}}},
        {Scorpio, {"Scorpio", 25, 26, 28, 28, 1, 1, 28, 28, {11, 20, 34, 48, 66, 74}}},
        {Sagittarius, {"Sagittarius", 23, 23, 23, 23, 1, 1, 23, 23, {5, 28, 30, 42, 47, 59, 77}}},
        {Capricorn, {"Capricorn", 28, 29, 27, 27, 1, 1, 27, 27, {14, 15, 37, 51, 60, 76}}},
        {Aquarius, {"Aquarius", 27, 27, 18, 19, 3, 3, 20, 21, {1, 16, 40, 46, 61, 75}}},
        {Pisces, {"Pisces", 18, 19, 23, 24, 0, 1, 23, 23, {12, 17, 32, 68}}},
        {Ampersand, {"ampersand", 35, 36, 27, 27, 1, 1, 27, 27, {3, 23, 33, 50, 70, 71}}},
        {CursiveEr, {"cursive er", 30, 31, 20, 20, 6, 6, 25, 25, {2, 39, 62, 79}}},
    };
    return table;
}

const int kLeft[6][14] = {
    {40, 83, 126, 177, 218, 257, 301, 342, 382, 422, 467, 510, 545, 592},
    {69, 114, 158, 194, 234, 274, 316, 361, 402, 452, 496, 543, 583, 623},
    {39, 84, 124, 164, 199, 250, 292, 333, 373, 418, 459, 503, 546, 593},
    {69, 116, 160, 200, 244, 284, 326, 371, 422, 467, 506, 547, 588, 628},
    {39, 83, 123, 163, 208, 252, 295, 335, 380, 422, 464, 511, 546, 586},
    {69, 119, 160, 204, 246, 290, 335, 375, 421, 465, 505, 545, 590, 632},
};

struct Cell {
    int number, row, column, left, top;  // top: T of its grid row
    Kind kind;
};

std::vector<Cell> cells() {
    std::map<int, Kind> kindOf;
    for (const auto& [kind, rule] : kinds())
        for (int n : rule.numbers) kindOf[n] = kind;
    std::vector<Cell> out;
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 14; ++c) {
            const int n = 14 * (r - 1) + c;
            out.push_back({n, r, c, kLeft[r - 1][c - 1], 75 + 50 * (r - 1), kindOf.at(n)});
        }
    return out;
}

// The symbol's ink: red pixels in the cell's box and a margin narrower than
// the gap to its neighbours.
Box symbolBox(const Cell& cell) {
    const int width = kinds().at(cell.kind).maxWidth;
    return inkBox(picture(), cell.left - 8, cell.top - 4, cell.left + width + 7, cell.top + 33, isRed);
}

int symbolMiddle2(const Cell& cell) {  // twice the middle column
    const Box b = symbolBox(cell);
    return b.left + b.right;
}

// The places of full red pixels, relative to the cell's left edge and T,
// within the box of kind `as` and a 1 px margin: the same for every symbol of
// a kind whatever the planks beneath show through its edges.
using Drawing = std::set<std::pair<int, int>>;
Drawing fullRed(const Cell& cell, Kind as) {
    const KindRule& rule = kinds().at(as);
    Drawing drawing;
    for (int y = cell.top - 1; y <= cell.top + rule.maxBottom + 1; ++y)
        for (int x = cell.left - 1; x <= cell.left + rule.maxWidth; ++x)
            if (picture().at(x, y) == Rgb{255, 0, 0}) drawing.emplace(x - cell.left, y - cell.top);
    return drawing;
}
Drawing fullRed(const Cell& cell) { return fullRed(cell, cell.kind); }

// ---- Tests ------------------------------------------------------------------

TEST(SymbolGridPicture, IsAnUncompressed24BitBitmapOf697By452) {
    const Bmp& bmp = picture();
    EXPECT_EQ(bmp.width, 697);
    EXPECT_EQ(bmp.height, 452);
    EXPECT_EQ(bmp.bitsPerPixel, 24);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.colourTableEntries, 0u);
}

TEST(SymbolGridPicture, RegionsHaveTheirColours) {
    struct Region {
        const char* name;
        std::vector<std::array<int, 4>> rects;
        Mean expected;
        double tolerance;
    };
    const Region regions[] = {
        {"whole frame",
         {{0, 0, 696, 19}, {0, 420, 696, 451}, {0, 20, 15, 419}, {676, 20, 696, 419}},
         {74, 68, 57},
         8},
        {"side bands", {{0, 20, 15, 419}, {676, 20, 696, 419}}, {55, 49, 40}, 8},
        {"black above the top line", {{20, 21, 670, 33}}, {1, 1, 1}, 1.5},
        {"black beside the bottom line", {{20, 386, 115, 418}, {585, 386, 670, 418}}, {1, 1, 1}, 1.5},
        // Between the numbers of grid row 5 and the symbols of row 6.
        {"planks at full strength", {{51, 314, 643, 321}}, {43, 34, 30}, 6},
    };
    for (const Region& region : regions) {
        double r = 0, g = 0, b = 0, n = 0;
        for (const auto& q : region.rects) {
            const double area = (q[2] - q[0] + 1) * (q[3] - q[1] + 1);
            const Mean m = mean(picture(), q[0], q[1], q[2], q[3]);
            r += m.r * area, g += m.g * area, b += m.b * area, n += area;
        }
        EXPECT_NEAR(r / n, region.expected.r, region.tolerance) << region.name;
        EXPECT_NEAR(g / n, region.expected.g, region.tolerance) << region.name;
        EXPECT_NEAR(b / n, region.expected.b, region.tolerance) << region.name;
    }
}

TEST(SymbolGridPicture, FrameTexturedLikeKnotworkNotFlat) {
    // Pale strands on a dark ground: both must be present in every band; the
    // side bands lie in deeper shadow.
    struct Band {
        std::array<int, 4> rect;
        int pale;
    };
    const Band bands[] = {
        {{0, 3, 696, 17}, 120}, {{0, 422, 696, 447}, 120}, {{0, 20, 13, 419}, 90}, {{678, 20, 692, 419}, 90}};
    for (const auto& [q, paleLevel] : bands) {
        int pale = 0, dark = 0, n = 0;
        for (int y = q[1]; y <= q[3]; ++y)
            for (int x = q[0]; x <= q[2]; ++x, ++n) {
                const Rgb& p = picture().at(x, y);
                if (p.r > paleLevel && p.r >= p.b) ++pale;
                if (p.r < 45) ++dark;
            }
        EXPECT_GT(pale, n / 10) << "band at " << q[0] << "," << q[1];
        EXPECT_GT(dark, n / 5) << "band at " << q[0] << "," << q[1];
    }
}

TEST(SymbolGridPicture, FrameEdgeLines) {
    struct Line {
        bool vertical;
        int at, from, to;
        bool light;
    };
    const Line lines[] = {
        {true, 15, 19, 420, true},    {true, 14, 18, 421, false},   {true, 676, 19, 420, true},
        {true, 677, 18, 421, false},  {false, 19, 15, 676, true},   {false, 18, 14, 677, false},
        {false, 420, 15, 676, true},  {false, 421, 14, 677, false}, {false, 1, 0, 692, true},
        {false, 0, 0, 696, false},    {false, 2, 16, 675, false},   {true, 694, 3, 447, true},
        {true, 693, 3, 447, false},   {true, 695, 0, 451, false},   {false, 449, 0, 692, true},
        {false, 448, 16, 675, false}, {false, 450, 0, 696, false},
    };
    for (const Line& line : lines) {
        double sum = 0;
        for (int i = line.from; i <= line.to; ++i) {
            const Rgb& p = line.vertical ? picture().at(line.at, i) : picture().at(i, line.at);
            sum += (p.r + p.g + p.b) / 3.0;
        }
        const double average = sum / (line.to - line.from + 1);
        if (line.light)
            EXPECT_GT(average, 140) << (line.vertical ? "column " : "row ") << line.at;
        else
            EXPECT_LT(average, 30) << (line.vertical ? "column " : "row ") << line.at;
    }
}

// ---- The knotwork of the frame ----------------------------------------------

// The knotted part of a band, both ends included; `along` tells whether the
// band runs across (x) or down (y) the picture.
struct KnotBand {
    const char* name;
    Box area;
    bool horizontal;
};

// The strands of the knotwork: pixels paler than halfway between the band's
// ground (its darkest quarter) and its lit strands (its brightest tenth).
std::vector<bool> strandPixels(const Box& area) {
    std::vector<int> reds;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) reds.push_back(picture().at(x, y).r);
    std::sort(reds.begin(), reds.end());
    const int threshold = (reds[reds.size() / 4] + reds[reds.size() * 9 / 10]) / 2;
    std::vector<bool> pale(size_t(picture().width) * picture().height);
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            pale[size_t(y) * picture().width + x] = picture().at(x, y).r > threshold;
    return pale;
}

// Connected pieces (8-neighbours) of the pale pixels within an area.
std::vector<std::vector<std::pair<int, int>>> pieces(const std::vector<bool>& pale, const Box& area) {
    const int w = picture().width;
    std::vector<bool> seen(pale.size());
    std::vector<std::vector<std::pair<int, int>>> out;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            if (!pale[size_t(y) * w + x] || seen[size_t(y) * w + x]) continue;
            std::vector<std::pair<int, int>> piece, stack{{x, y}};
            seen[size_t(y) * w + x] = true;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                piece.emplace_back(px, py);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = px + dx, qy = py + dy;
                        if (!area.contains(qx, qy) || seen[size_t(qy) * w + qx] || !pale[size_t(qy) * w + qx])
                            continue;
                        seen[size_t(qy) * w + qx] = true;
                        stack.emplace_back(qx, qy);
                    }
            }
            out.push_back(std::move(piece));
        }
    return out;
}

TEST(SymbolGridPicture, FrameStrandsPassOverAndUnderOneAnother) {
    // Where two strands cross, one runs on unbroken and the other is cut by
    // it: so the strands fall into pieces, and each piece ends beside another
    // piece that runs on past that end on both sides. The bands' ends (the
    // corner squares) are left out here.
    const KnotBand bands[] = {
        {"top", {16, 3, 675, 17}, true},
        {"bottom", {16, 422, 675, 447}, true},
        {"left", {0, 20, 13, 419}, false},
        {"right", {678, 20, 692, 419}, false},
    };
    for (const KnotBand& band : bands) {
        const std::vector<bool> pale = strandPixels(band.area);
        auto along = [&](const std::pair<int, int>& p) { return band.horizontal ? p.first : p.second; };
        auto across = [&](const std::pair<int, int>& p) { return band.horizontal ? p.second : p.first; };
        const int start = band.horizontal ? band.area.left : band.area.top;
        const int end = band.horizontal ? band.area.right : band.area.bottom;
        struct Extent {
            int from, to;
        };
        std::vector<std::vector<std::pair<int, int>>> strands;
        std::vector<Extent> extents;
        for (auto& piece : pieces(pale, band.area)) {
            int from = 1 << 20, to = -1, low = 1 << 20, high = -1;
            for (const auto& p : piece) {
                from = std::min(from, along(p)), to = std::max(to, along(p));
                low = std::min(low, across(p)), high = std::max(high, across(p));
            }
            // A strand runs along the band; a ring in an eye of the plait
            // is as wide as it is long, and specks are no strands.
            if (piece.size() < 12 || to - from + 1 < 1.5 * (high - low + 1)) continue;
            strands.push_back(std::move(piece));
            extents.push_back({from, to});
        }
        int crossings = 0;
        for (size_t i = 0; i < strands.size(); ++i) {
            if (extents[i].from <= start || extents[i].to >= end) continue;  // cut by the area's ends
            for (const int endAt : {extents[i].from, extents[i].to}) {
                int nearest = 1 << 20;
                for (const auto& p : strands[i]) {
                    if (std::abs(along(p) - endAt) > 1) continue;
                    for (size_t j = 0; j < strands.size(); ++j) {
                        if (j == i || extents[j].from > endAt - 3 || extents[j].to < endAt + 3) continue;
                        for (const auto& q : strands[j])
                            nearest = std::min(nearest, std::max(std::abs(q.first - p.first),
                                                                 std::abs(q.second - p.second)));
                    }
                }
                const bool crossed = nearest <= 4;
                EXPECT_TRUE(crossed) << band.name << " band: a strand ends at " << endAt
                                     << " with no strand passing over it there (nearest " << nearest << ")";
                crossings += crossed;
            }
        }
        // Both strands pass under at least every 40 px or so.
        EXPECT_GE(crossings, (end - start) / 40) << band.name << " band";
    }
}

TEST(SymbolGridPicture, FrameCornersJoinTheBands) {
    // In each corner a strand turns from one band into the other: one piece
    // of knotwork reaches out of the corner square into both bands.
    struct Corner {
        const char* name;
        Box square;  // the corner square, where the bands meet
        Box area;    // the knotted parts of both bands near the corner
    };
    const Corner corners[] = {
        {"top left", {0, 0, 15, 19}, {0, 3, 60, 60}},
        {"top right", {676, 0, 696, 19}, {636, 3, 692, 60}},
        {"bottom left", {0, 420, 15, 451}, {0, 380, 60, 447}},
        {"bottom right", {676, 420, 696, 451}, {636, 380, 692, 447}},
    };
    for (const Corner& corner : corners) {
        // Only the knotted rows and columns: the edge lines would join
        // everything.
        std::vector<bool> pale = strandPixels(corner.area);
        const int w = picture().width;
        for (int y = corner.area.top; y <= corner.area.bottom; ++y)
            for (int x = corner.area.left; x <= corner.area.right; ++x) {
                const bool knotted =
                    (y >= 3 && y <= 17) || (y >= 422 && y <= 447) || x <= 13 || (x >= 678 && x <= 692);
                if (!knotted) pale[size_t(y) * w + x] = false;
            }
        bool joined = false;
        for (const auto& piece : pieces(pale, corner.area)) {
            bool inSquare = false, inRow = false, inColumn = false;
            for (const auto& [x, y] : piece) {
                inSquare = inSquare || corner.square.contains(x, y);
                inRow = inRow || (!corner.square.contains(x, y) && y >= corner.square.top &&
                                  y <= corner.square.bottom);
                inColumn = inColumn || (!corner.square.contains(x, y) && x >= corner.square.left &&
                                        x <= corner.square.right);
            }
            joined = joined || (inSquare && inRow && inColumn);
        }
        EXPECT_TRUE(joined) << corner.name;
    }
}

TEST(SymbolGridPicture, InstructionLinesStandInTheirRowsAndColumns) {
    struct Line {
        const char* name;
        int searchTop, searchBottom;
        Box expected;
    };
    const Line lines[] = {
        {"top line", 21, 62, {43, 36, 657, 47}},
        {"bottom line", 381, 419, {123, 398, 577, 411}},
    };
    for (const Line& line : lines) {
        const Box ink = inkBox(picture(), 16, line.searchTop, 675, line.searchBottom, isWhite);
        ASSERT_FALSE(ink.empty()) << line.name;
        EXPECT_NEAR(ink.left, line.expected.left, 2) << line.name;
        EXPECT_NEAR(ink.right, line.expected.right, 2) << line.name;
        EXPECT_NEAR(ink.top, line.expected.top, 2) << line.name;
        EXPECT_NEAR(ink.bottom, line.expected.bottom, 2) << line.name;
        EXPECT_NEAR(ink.left + ink.right, 700, 2) << line.name << " is centred on column 350";
        int fullWhite = 0;
        for (int y = ink.top; y <= ink.bottom; ++y)
            for (int x = ink.left; x <= ink.right; ++x) fullWhite += picture().at(x, y) == Rgb{255, 255, 255};
        EXPECT_GT(fullWhite, 100) << line.name << " is white";
    }
}

TEST(SymbolGridPicture, PersianLineHasNoLetterSpacingGaps) {
    // Joined Arabic script has long runs of ink along its baseline; letter
    // spacing would cut them into single letters.
    const Box ink = inkBox(picture(), 16, 381, 675, 419, isWhite);
    int longest = 0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        int run = 0;
        for (int x = ink.left; x <= ink.right; ++x) {
            run = isWhite(picture().at(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GE(longest, 20);
}

TEST(SymbolGridPicture, PersianLinesDotsAreSolidAndStandApart) {
    // Every dot its words call for is a mark of its own, apart from the
    // letters (no letter touches it, diagonally either), and as white at its
    // core as the letters' strokes: three dots run together, or a grey speck
    // on the black, read as no dots at all.
    const std::string text = "شکلی رو که مال عددیه که بهش رسیدی پیدا کن و به مدت ۱۰ ثانیه بهش زل بزن...";
    const Box line{123, 398, 577, 411};
    const Box area{line.left - 2, line.top - 2, line.right + 2, line.bottom + 2};
    const std::vector<Mark> marks = smallMarks(picture(), area, whiteness, 48);
    EXPECT_EQ(int(marks.size()), dotsIn(text));
    for (const Mark& m : marks) {
        EXPECT_TRUE(m.apart) << "dot at " << m.box.left << "," << m.box.top << " touches a letter";
        EXPECT_GE(m.core, 230) << "grey dot at " << m.box.left << "," << m.box.top;
    }
}

TEST(SymbolGridPicture, EverySymbolStandsInItsBox) {
    for (const Cell& cell : cells()) {
        const KindRule& rule = kinds().at(cell.kind);
        const Box box = symbolBox(cell);
        ASSERT_FALSE(box.empty()) << "no symbol at " << cell.number;
        const std::string where = std::to_string(cell.number) + " (" + rule.name + ")";
        EXPECT_NEAR(box.left, cell.left, 1) << where;
        EXPECT_GE(box.width(), rule.minWidth - 1) << where;
        EXPECT_LE(box.width(), rule.maxWidth + 1) << where;
        EXPECT_GE(box.height(), rule.minHeight - 1) << where;
        EXPECT_LE(box.height(), rule.maxHeight + 1) << where;
        EXPECT_GE(box.top - cell.top, rule.minTop - 1) << where;
        EXPECT_LE(box.top - cell.top, rule.maxTop + 1) << where;
        EXPECT_GE(box.bottom - cell.top, rule.minBottom - 1) << where;
        EXPECT_LE(box.bottom - cell.top, rule.maxBottom + 1) << where;
    }
}

TEST(SymbolGridPicture, SymbolsArePureRedWithSmoothedEdges) {
    for (const Cell& cell : cells()) {
        const Box box = symbolBox(cell);
        int full = 0, partial = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                const Rgb& p = picture().at(x, y);
                if (p == Rgb{255, 0, 0})
                    ++full;
                else if (isRed(p))
                    ++partial;
            }
        EXPECT_GT(full, 25) << cell.number;
        EXPECT_GT(partial, 10) << cell.number;
    }
}

TEST(SymbolGridPicture, StrokesAreAboutThreePixelsWide) {
    // Aries' upright stem, halfway down: count the red columns across it.
    for (const Cell& cell : cells()) {
        if (cell.kind != Aries) continue;
        const Box box = symbolBox(cell);
        const int y = cell.top + 22;
        double width = 0;
        for (int x = box.left; x <= box.right; ++x) {
            const Rgb& p = picture().at(x, y);
            if (p.r > p.g + 20) width += std::clamp((p.r - p.g) / 255.0, 0.0, 1.0);
        }
        EXPECT_NEAR(width, 3, 0.8) << cell.number;
    }
}

TEST(SymbolGridPicture, OuterStrokesOfRoundAndUprightKindsAreAboutThreePixelsWide) {
    // Where a symbol reaches furthest left or right its stroke runs upright,
    // so the row through that point crosses the stroke square on: the red
    // coverage along it is the stroke's width. The ampersand, a cursive
    // letter, is drawn with the same pen as the signs.
    const std::vector<Cell> all = cells();
    auto coverage = [](const Rgb& p) {
        return std::clamp((p.r - std::max(p.g, p.b) - 10) / 245.0, 0.0, 1.0);
    };
    for (const int number : {3, 6, 8, 10, 13}) {  // ampersand, Taurus, Virgo, Cancer, Aries
        const Cell& cell = all[number - 1];
        const Box box = symbolBox(cell);
        for (const int side : {+1, -1}) {
            const int edge = side > 0 ? box.left : box.right;
            std::vector<int> rows;
            for (int y = box.top; y <= box.bottom; ++y)
                if (coverage(picture().at(edge, y)) >= 0.5) rows.push_back(y);
            ASSERT_FALSE(rows.empty()) << number;
            const int y = rows[rows.size() / 2];
            double width = 0;
            for (int x = edge - side; coverage(picture().at(x, y)) > 0 || x == edge - side; x += side)
                width += coverage(picture().at(x, y));
            EXPECT_NEAR(width, 3, 0.8)
                << kinds().at(cell.kind).name << (side > 0 ? ", left" : ", right") << " side at row " << y;
        }
    }
}

TEST(SymbolGridPicture, SymbolsOfOneKindAreDrawnAlikeAndKindsDiffer) {
    std::map<Kind, Drawing> first;
    for (const Cell& cell : cells()) {
        const Drawing drawing = fullRed(cell);
        EXPECT_GT(drawing.size(), 25u) << cell.number;
        auto [it, inserted] = first.emplace(cell.kind, drawing);
        if (!inserted) {
            EXPECT_EQ(drawing, it->second)
                << cell.number << " differs from the first " << kinds().at(cell.kind).name;
        }
    }
    ASSERT_EQ(first.size(), size_t(KindCount));
    // Fourteen distinct drawings.
    std::set<Drawing> distinct;
    for (const auto& [kind, drawing] : first) distinct.insert(drawing);
    EXPECT_EQ(distinct.size(), size_t(KindCount));
}

TEST(SymbolGridPicture, LeoStandsAtExactlyTheMultiplesOfNine) {
    const std::vector<Cell> all = cells();
    const Drawing leo = fullRed(all[9 - 1], Leo);
    for (const Cell& cell : all) {
        // Leo's drawing in Leo's box at this cell's place, and no red beyond
        // it, whatever kind the table puts here.
        const bool showsLeo =
            fullRed(cell, Leo) == leo && symbolBox(cell).width() <= kinds().at(Leo).maxWidth + 1;
        EXPECT_EQ(showsLeo, cell.number % 9 == 0) << "grid number " << cell.number;
    }
}

TEST(SymbolGridPicture, VirgoAndScorpioDifferInTheirLastStroke) {
    // Virgo's loop crosses back over its last leg; Scorpio's arrowhead points
    // right. Their left halves (the "m") may agree, their right thirds not.
    const std::vector<Cell> all = cells();
    const Cell virgo = all[8 - 1], scorpio = all[11 - 1];
    int differing = 0;
    for (int y = virgo.top; y <= virgo.top + 29; ++y)
        for (int dx = 16; dx < 26; ++dx)
            differing += isRed(picture().at(virgo.left + dx, y)) != isRed(picture().at(scorpio.left + dx, y));
    EXPECT_GT(differing, 25);
}

TEST(SymbolGridPicture, NumbersStandUnderTheirSymbols) {
    const std::vector<Cell> all = cells();
    for (const Cell& cell : all) {
        const int mid2 = symbolMiddle2(cell);
        const Box ink =
            inkBox(picture(), mid2 / 2 - 22, cell.top + 26, mid2 / 2 + 24, cell.top + 44, isWhite);
        ASSERT_FALSE(ink.empty()) << "no number under " << cell.number;
        EXPECT_EQ(ink.bottom, cell.top + 37) << cell.number;
        EXPECT_GE(ink.height(), 8) << cell.number;
        EXPECT_LE(ink.height(), 10) << cell.number;
        EXPECT_GT(ink.top, symbolBox(cell).bottom) << cell.number << " is below its symbol";
        // One digit for 1 to 9, two from 10 on: no leading zeros.
        if (cell.number < 10)
            EXPECT_LE(ink.width(), 8) << cell.number;
        else
            EXPECT_GE(ink.width(), 12) << cell.number;
        const int numberMid2 = ink.left + ink.right;
        EXPECT_GE(numberMid2 - mid2, -24) << cell.number;
        EXPECT_LE(numberMid2 - mid2, 36) << cell.number;
        for (const Cell& other : all)
            if (other.row == cell.row && other.number != cell.number) {
                EXPECT_LT(std::abs(numberMid2 - mid2), std::abs(numberMid2 - symbolMiddle2(other)))
                    << cell.number;
            }
    }
}

TEST(SymbolGridPicture, EveryNumberStandsClearOfEverySymbol) {
    // At least one pixel of plank or black lies between the red of any
    // symbol and the white of any number, diagonally too. The planks alone
    // never reach these levels: red exceeding green and blue by 16, or all
    // three channels above 51.
    auto symbolInk = [](const Rgb& p) { return p.r - std::max(p.g, p.b) >= 24; };
    auto numberInk = [](const Rgb& p) { return std::min({p.r, p.g, p.b}) >= 64 && std::abs(p.r - p.b) < 40; };
    int touching = 0;
    std::string first;
    for (int y = 70; y <= 380; ++y)
        for (int x = 30; x <= 665; ++x) {
            if (!numberInk(picture().at(x, y))) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (symbolInk(picture().at(x + dx, y + dy))) {
                        if (first.empty()) first = std::to_string(x) + "," + std::to_string(y);
                        ++touching;
                    }
        }
    EXPECT_EQ(touching, 0) << "first number pixel touching a symbol at " << first;
    // The check above sees every number: each lies within the area searched.
    for (const Cell& cell : cells())
        EXPECT_FALSE(
            inkBox(picture(), cell.left - 8, cell.top + 29, cell.left + 45, cell.top + 38, numberInk).empty())
            << cell.number;
}

TEST(SymbolGridPicture, NumbersAreWhitePlainDigits) {
    for (const Cell& cell : cells()) {
        const int mid2 = symbolMiddle2(cell);
        const Box ink =
            inkBox(picture(), mid2 / 2 - 22, cell.top + 26, mid2 / 2 + 24, cell.top + 44, isWhite);
        int brightest = 0;
        for (int y = ink.top; y <= ink.bottom; ++y)
            for (int x = ink.left; x <= ink.right; ++x) {
                const Rgb& p = picture().at(x, y);
                brightest = std::max(brightest, std::min({p.r, p.g, p.b}));
                EXPECT_FALSE(isRed(p)) << "red in number " << cell.number;
            }
        EXPECT_GE(brightest, 250) << cell.number;
    }
}

TEST(SymbolGridPicture, NothingButFrameAndTextBelowTheGrid) {
    // The button of screen 4 covers rows 424 on; no symbol or number may
    // stand below the bottom line's band.
    const Box red = inkBox(picture(), 16, 360, 675, 451, isRed);
    EXPECT_TRUE(red.empty());
}

}  // namespace
