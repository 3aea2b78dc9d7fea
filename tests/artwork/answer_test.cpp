// Checks the committed answer picture of screen 5 against its own rules and
// against the symbol grid picture it is built on: the same frame, planks and
// lines of text 2 px lower, the grid's symbols and numbers gone, the large
// translucent Leo and the four corner texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
using test_support::Rgb;

const Bmp& answer() {
    static const Bmp bmp = test_support::readBmp(std::string(ASSETS_DIR) + "/answer.bmp");
    return bmp;
}

const Bmp& grid() {
    static const Bmp bmp = test_support::readBmp(std::string(ASSETS_DIR) + "/symbol-grid.bmp");
    return bmp;
}

constexpr int kDrop = 2;  // the shared base stands 2 px lower here

bool isRed(const Rgb& p) { return p.r - p.g > 60; }
bool isWhite(const Rgb& p) { return std::min({p.r, p.g, p.b}) >= 100 && std::abs(p.r - p.b) < 40; }

// Where the answer picture may differ from the grid picture 2 px higher.
const Box kLeoBox{242, 96, 473, 390};
const Box kCornerTexts[] = {
    {25, 385, 78, 395}, {26, 403, 72, 413}, {618, 384, 670, 394}, {619, 402, 664, 412}};

// The grid's symbols and numbers, in grid picture coordinates, grown by 2 px
// to take in their faintest edges.
const std::vector<bool>& gridMarks() {
    static const std::vector<bool> marks = [] {
        const Bmp& g = grid();
        std::vector<bool> seed(size_t(g.width) * g.height), grown(seed.size());
        for (int y = 65; y <= 380; ++y)
            for (int x = 30; x <= 665; ++x) {
                const Rgb& p = g.at(x, y);
                seed[y * g.width + x] = p.r - p.g > 25 || std::min({p.r, p.g, p.b}) > 60;
            }
        for (int y = 2; y < g.height - 2; ++y)
            for (int x = 2; x < g.width - 2; ++x)
                for (int dy = -2; dy <= 2 && !grown[y * g.width + x]; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (seed[(y + dy) * g.width + x + dx]) {
                            grown[y * g.width + x] = true;
                            break;
                        }
        return grown;
    }();
    return marks;
}

bool underGridMark(int x, int y) { return gridMarks()[(y - kDrop) * grid().width + x]; }

bool inCornerText(int x, int y) {
    for (const Box& b : kCornerTexts)
        if (b.contains(x, y, 3)) return true;
    return false;
}

// The answer symbol's ink: well lit pixels in and around its box.
bool isLeoInk(const Rgb& p) { return std::min({p.r, p.g, p.b}) >= 80 && std::abs(p.r - p.b) < 30; }

// A kind's drawing from grid row 1, which holds every kind once, scaled
// (nearest pixel) to w x h.
std::vector<bool> gridDrawing(int column, int w, int h) {
    // Columns of red ink along grid row 1's symbol rows, split at the gaps.
    std::vector<Box> symbols;
    Box current;
    for (int x = 30; x <= 665; ++x) {
        bool any = false;
        for (int y = 73; y <= 106; ++y) any = any || grid().at(x, y).r - grid().at(x, y).g > 64;
        if (any) {
            for (int y = 73; y <= 106; ++y)
                if (grid().at(x, y).r - grid().at(x, y).g > 64) current.add(x, y);
        } else if (!current.empty()) {
            symbols.push_back(current);
            current = Box{};
        }
    }
    EXPECT_EQ(symbols.size(), 14u);
    const Box b = symbols.at(size_t(column - 1));
    std::vector<bool> out(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int gx = b.left + x * b.width() / w, gy = b.top + y * b.height() / h;
            out[y * w + x] = grid().at(gx, gy).r - grid().at(gx, gy).g > 64;
        }
    return out;
}

std::vector<bool> leoMask() {
    std::vector<bool> out(size_t(kLeoBox.width()) * kLeoBox.height());
    for (int y = 0; y < kLeoBox.height(); ++y)
        for (int x = 0; x < kLeoBox.width(); ++x)
            out[y * kLeoBox.width() + x] = isLeoInk(answer().at(kLeoBox.left + x, kLeoBox.top + y));
    return out;
}

double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / either : 0;
}

TEST(AnswerPicture, IsAnUncompressed24BitBitmapOf694By454) {
    EXPECT_EQ(answer().width, 694);
    EXPECT_EQ(answer().height, 454);
    EXPECT_EQ(answer().bitsPerPixel, 24);
    EXPECT_EQ(answer().compression, 0u);
    EXPECT_EQ(answer().colourTableEntries, 0u);
}

TEST(AnswerPicture, TopTwoRowsAreDarkGrey) {
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < answer().width; ++x) {
            const Rgb& p = answer().at(x, y);
            ASSERT_NEAR(p.r, 54, 3) << x << "," << y;
            ASSERT_NEAR(p.g, 49, 3) << x << "," << y;
            ASSERT_NEAR(p.b, 46, 3) << x << "," << y;
        }
}

TEST(AnswerPicture, IsTheSymbolGridBaseTwoPixelsLower) {
    int compared = 0, mismatches = 0;
    std::string first;
    for (int y = kDrop; y < answer().height; ++y)
        for (int x = 0; x < answer().width; ++x) {
            if (kLeoBox.contains(x, y, 2) || inCornerText(x, y) || underGridMark(x, y)) continue;
            const Rgb& a = answer().at(x, y);
            const Rgb& g = grid().at(x, y - kDrop);
            ++compared;
            if (std::abs(a.r - g.r) > 1 || std::abs(a.g - g.g) > 1 || std::abs(a.b - g.b) > 1) {
                if (first.empty()) first = std::to_string(x) + "," + std::to_string(y);
                ++mismatches;
            }
        }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
    EXPECT_GT(compared, 694 * 452 / 2);  // the exceptions leave most of the picture
}

TEST(AnswerPicture, TheGridsSymbolsAndNumbersLeaveNoTrace) {
    // Where the grid has its marks (away from the large Leo), the answer shows
    // plank and black only: nothing red, nothing white.
    for (int y = 67; y <= 382; ++y)
        for (int x = 30; x <= 665; ++x) {
            if (!underGridMark(x, y) || kLeoBox.contains(x, y, 2)) continue;
            const Rgb& p = answer().at(x, y);
            ASSERT_LT(std::max({p.r, p.g, p.b}), 100) << x << "," << y;
            ASSERT_LT(std::abs(p.r - p.g), 25) << x << "," << y;
        }
}

TEST(AnswerPicture, NoRedAnywhere) {
    EXPECT_TRUE(inkBox(answer(), 0, 0, answer().width - 1, answer().height - 1, isRed).empty());
}

TEST(AnswerPicture, AnswerSymbolFillsItsBox) {
    const Box ink = inkBox(answer(), 200, 60, 520, 399, isLeoInk);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.left, 242, 2);
    EXPECT_NEAR(ink.right, 473, 2);
    EXPECT_NEAR(ink.top, 96, 2);
    EXPECT_NEAR(ink.bottom, 390, 2);
}

TEST(AnswerPicture, AnswerSymbolIsTranslucentWhite) {
    // Compare with the same place in the grid picture: over black it reads
    // about 130, 129, 129; over the planks about 146, 143, 141, their grain
    // showing through.
    double blackSum[3] = {}, plankSum[3] = {}, plankSq = 0;
    int blackCount = 0, plankCount = 0;
    for (int y = kLeoBox.top; y <= kLeoBox.bottom; ++y)
        for (int x = kLeoBox.left; x <= kLeoBox.right; ++x) {
            if (underGridMark(x, y)) continue;
            const Rgb& a = answer().at(x, y);
            const Rgb& g = grid().at(x, y - kDrop);
            const double alpha = (a.g - g.g) / (255.0 - g.g);
            if (alpha < 0.45) continue;  // outside the stroke or on its edge
            EXPECT_LT(alpha, 0.56) << x << "," << y;
            if (std::max({g.r, g.g, g.b}) <= 3) {
                blackSum[0] += a.r, blackSum[1] += a.g, blackSum[2] += a.b, ++blackCount;
            } else if (y >= 102 && y <= 347) {
                plankSum[0] += a.r, plankSum[1] += a.g, plankSum[2] += a.b, ++plankCount;
                plankSq += double(a.r) * a.r;
            }
        }
    ASSERT_GT(blackCount, 200);
    ASSERT_GT(plankCount, 2000);
    const double black[3] = {130, 129, 129}, plank[3] = {146, 143, 141};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(blackSum[c] / blackCount, black[c], 5) << "over black, channel " << c;
        EXPECT_NEAR(plankSum[c] / plankCount, plank[c], 8) << "over planks, channel " << c;
    }
    const double mean = plankSum[0] / plankCount;
    EXPECT_GT(std::sqrt(plankSq / plankCount - mean * mean), 1.5) << "the grain shows through";
}

TEST(AnswerPicture, AnswerSymbolIsTheGridsLeo) {
    const std::vector<bool> shown = leoMask();
    const int w = kLeoBox.width(), h = kLeoBox.height();
    const double leo = overlap(shown, gridDrawing(9, w, h));  // grid number 9 is Leo
    EXPECT_GT(leo, 0.6);
    for (int column = 1; column <= 14; ++column)
        if (column != 9) {
            EXPECT_GT(leo, overlap(shown, gridDrawing(column, w, h))) << "grid column " << column;
        }
}

TEST(AnswerPicture, AnswerSymbolHasItsLoopArchAndTail) {
    auto ink = [](int x, int y) { return isLeoInk(answer().at(x, y)); };
    // The round hole of the loop at the lower left, ringed by the stroke.
    EXPECT_FALSE(ink(300, 273));
    EXPECT_TRUE(ink(250, 273));
    EXPECT_TRUE(ink(300, 222));
    EXPECT_TRUE(ink(300, 322));
    // The arch's top and the tail's end turned up at the right.
    EXPECT_TRUE(inkBox(answer(), 242, 96, 473, 100, isLeoInk).left > 330);
    const Box tailEnd = inkBox(answer(), 468, 96, 473, 390, isLeoInk);
    ASSERT_FALSE(tailEnd.empty());
    EXPECT_NEAR((tailEnd.top + tailEnd.bottom) / 2, 365, 15);
}

TEST(AnswerPicture, AnswerSymbolsHoleIsRoundAndAboutSeventyTwoPixelsAcross) {
    // The hole: what the stroke encloses around column 300, row 273. Filled
    // from there, it must stay inside the loop.
    Box hole;
    std::vector<bool> seen(size_t(answer().width) * answer().height);
    std::vector<std::pair<int, int>> stack{{300, 273}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (!kLeoBox.contains(x, y) || seen[size_t(y) * answer().width + x] || isLeoInk(answer().at(x, y)))
            continue;
        seen[size_t(y) * answer().width + x] = true;
        hole.add(x, y);
        stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    ASSERT_FALSE(hole.empty());
    ASSERT_LT(hole.width(), 100) << "the loop is open";
    EXPECT_NEAR(hole.width(), 72, 3);
    EXPECT_NEAR(hole.height(), 72, 3);
    EXPECT_NEAR((hole.left + hole.right) / 2.0, 300, 3);
    EXPECT_NEAR((hole.top + hole.bottom) / 2.0, 273, 3);
}

TEST(AnswerPicture, AnswerSymbolsLoopAndTailReachTheirColumns) {
    // Across the hole's middle row the loop runs from column 242 to about
    // 359; the tail's end touches column 473 at about row 365.
    const int row = 273;
    int loopLeft = -1, loopRight = -1;
    for (int x = kLeoBox.left - 3; x <= 300; ++x)
        if (loopLeft < 0 && isLeoInk(answer().at(x, row))) loopLeft = x;
    for (int x = 300; x <= kLeoBox.right; ++x) {
        if (loopRight < 0 && isLeoInk(answer().at(x, row))) loopRight = x;
        if (loopRight >= 0 && !isLeoInk(answer().at(x, row))) {
            loopRight = x - 1;
            break;
        }
    }
    EXPECT_NEAR(loopLeft, 242, 1);
    EXPECT_NEAR(loopRight, 359, 3);

    const Box tailEnd = inkBox(answer(), 473, 96, 473, 390, isLeoInk);
    ASSERT_FALSE(tailEnd.empty());
    EXPECT_NEAR((tailEnd.top + tailEnd.bottom) / 2.0, 365, 5);
    EXPECT_TRUE(inkBox(answer(), 474, 60, 520, 399, isLeoInk).empty()) << "nothing beyond column 473";
}

TEST(AnswerPicture, CornerTextsStandInTheirPlaces) {
    struct Text {
        const char* name;
        Box search, expected;
    };
    const Text texts[] = {
        {"bottom left, upper", {16, 376, 118, 399}, kCornerTexts[0]},
        {"bottom left, lower", {16, 400, 118, 421}, kCornerTexts[1]},
        {"bottom right, upper", {582, 376, 675, 399}, kCornerTexts[2]},
        {"bottom right, lower", {582, 400, 675, 421}, kCornerTexts[3]},
    };
    for (const Text& t : texts) {
        const Box ink =
            inkBox(answer(), t.search.left, t.search.top, t.search.right, t.search.bottom, isWhite);
        ASSERT_FALSE(ink.empty()) << t.name;
        EXPECT_NEAR(ink.left, t.expected.left, 2) << t.name;
        EXPECT_NEAR(ink.right, t.expected.right, 2) << t.name;
        EXPECT_NEAR(ink.top, t.expected.top, 2) << t.name;
        EXPECT_NEAR(ink.bottom, t.expected.bottom, 2) << t.name;
    }
    // The right-hand pair stands 1 px higher than the left-hand pair.
    const Box leftUpper = inkBox(answer(), 16, 376, 118, 399, isWhite);
    const Box rightUpper = inkBox(answer(), 582, 376, 675, 399, isWhite);
    EXPECT_EQ(leftUpper.top - rightUpper.top, 1);
}

TEST(AnswerPicture, PersianCornerTextsEndInDotsAtTheLeft) {
    // Written right to left, the three dots come last and stand at the left:
    // the leftmost columns of the line hold only small dots on one level.
    for (const int x0 : {16, 582}) {
        const Box line = inkBox(answer(), x0, 400, x0 + 92, 421, isWhite);
        ASSERT_FALSE(line.empty());
        const Box dots = inkBox(answer(), line.left, 400, line.left + 6, 421, isWhite);
        EXPECT_LE(dots.height(), 3) << "at " << x0;
        EXPECT_GE(dots.top, line.top + line.height() / 2) << "at " << x0;
    }
}

TEST(AnswerPicture, PersianCornerTextsDotsAreSolidAndStandApart) {
    // Every dot of «دوباره ...» (the one under its ب and the three full stops)
    // is a mark of its own, apart from the letters (no letter touches it,
    // diagonally either), and as white at its core as the letters' strokes:
    // a grey speck on the black reads as no dot.
    for (const Box& word : {kCornerTexts[1], kCornerTexts[3]}) {
        const Box area{word.left - 2, word.top - 2, word.right + 2, word.bottom + 2};
        const std::vector<Mark> marks = smallMarks(answer(), area, whiteness, 48);
        EXPECT_EQ(int(marks.size()), dotsIn("دوباره ...")) << "corner word at column " << word.left;
        for (const Mark& m : marks) {
            EXPECT_TRUE(m.apart) << "dot at " << m.box.left << "," << m.box.top << " touches a letter";
            EXPECT_GE(m.core, 230) << "grey dot at " << m.box.left << "," << m.box.top;
        }
    }
}

TEST(AnswerPicture, NothingElseBetweenTopLineAndCornerTexts) {
    // Beside the large Leo, the planks and the black carry no lettering.
    for (int y = 52; y <= 380; ++y)
        for (int x = 16; x <= 675; ++x)
            if (!kLeoBox.contains(x, y, 2)) {
                ASSERT_FALSE(isWhite(answer().at(x, y))) << x << "," << y;
            }
}

}  // namespace
