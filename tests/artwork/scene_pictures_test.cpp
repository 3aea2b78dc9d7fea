// Checks the committed pictures of screens 1 to 3: one painted scene (sepia
// photograph, parchment, black strip) cut out three times, each with its own
// lettering on the parchment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "artwork/dots.h"
#include "support/bmp.h"

namespace {

using artwork_test::blackness;
using artwork_test::dotsIn;
using artwork_test::Mark;
using artwork_test::smallMarks;

using test_support::Bmp;
using test_support::Rgb;

const std::string kStart = "start.bmp";
const std::string kNumberChoice = "number-choice.bmp";
const std::string kDigitSubtraction = "digit-subtraction.bmp";

const Bmp& picture(const std::string& file) {
    static std::map<std::string, Bmp> loaded;
    auto it = loaded.find(file);
    if (it == loaded.end()) it = loaded.emplace(file, test_support::readBmp(std::string(ASSETS_DIR) + "/" + file)).first;
    return it->second;
}

// Columns and rows, both ends included.
struct Rect {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    Rect grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    Rect shifted(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "columns " << r.left << ".." << r.right << ", rows " << r.top << ".." << r.bottom;
}

int maxChannel(const Rgb& p) { return std::max({p.r, p.g, p.b}); }
int minChannel(const Rgb& p) { return std::min({p.r, p.g, p.b}); }
bool isInk(const Rgb& p) { return maxChannel(p) < 60; }
bool isWhite(const Rgb& p) { return minChannel(p) >= 200; }
// Parchment is a yellowish tan; the sepia photograph is redder, its green
// always under 0.75 of its red.
bool isParchment(const Rgb& p) { return p.r > 60 && p.g >= 0.77 * p.r && p.b >= 0.3 * p.r; }

Rgb average(const Bmp& bmp, const Rect& r) {
    long sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            const Rgb& p = bmp.at(x, y);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, ++n;
        }
    return {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
}

// Bounding box of the pixels in `area` that satisfy `want`; right < left if none.
template <typename Pred>
Rect boundsOf(const Bmp& bmp, const Rect& area, Pred want, int* count = nullptr) {
    Rect b{bmp.width, bmp.height, -1, -1};
    int n = 0;
    for (int y = std::max(0, area.top); y <= std::min(bmp.height - 1, area.bottom); ++y)
        for (int x = std::max(0, area.left); x <= std::min(bmp.width - 1, area.right); ++x)
            if (want(bmp.at(x, y))) {
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
                ++n;
            }
    if (count) *count = n;
    return b;
}

struct Line {
    std::string file;
    const char* what;
    Rect ink;  // where the black letters belong
};

// Every line of lettering in the three pictures.
const std::vector<Line> kLines = {
    {kStart, "START", {446, 140, 493, 148}},
    {kStart, "Persian for start", {452, 155, 485, 165}},
    {kNumberChoice, "Pick a random two digit number.", {337, 52, 570, 62}},
    {kNumberChoice, "For example : 23, 46 or 84.", {377, 72, 529, 81}},
    {kNumberChoice, "line 1 in Persian", {355, 95, 550, 105}},
    {kNumberChoice, "line 2 in Persian", {401, 118, 513, 127}},
    {kNumberChoice, "Remember it or write it down.", {346, 166, 560, 174}},
    {kNumberChoice, "line 5 in Persian", {366, 186, 540, 197}},
    {kNumberChoice, "Next...", {433, 249, 477, 257}},
    {kNumberChoice, "Persian for continue", {433, 267, 470, 275}},
    {kDigitSubtraction, "Add the two digits of your number", {343, 44, 588, 54}},
    {kDigitSubtraction, "together and subtract them", {369, 61, 566, 71}},
    {kDigitSubtraction, "from your original number.", {375, 78, 565, 88}},
    {kDigitSubtraction, "For example : if you picked 28,", {380, 97, 558, 107}},
    {kDigitSubtraction, "add 2 + 8 to get 10, then", {397, 110, 536, 119}},
    {kDigitSubtraction, "subtract 10 from your number.", {381, 122, 557, 132}},
    {kDigitSubtraction, "first Persian line", {381, 149, 555, 160}},
    {kDigitSubtraction, "second Persian line", {406, 167, 533, 178}},
    {kDigitSubtraction, "third Persian line", {407, 185, 529, 195}},
    {kDigitSubtraction, "fourth Persian line, with its mark", {387, 203, 552, 213}},
    {kDigitSubtraction, "fifth Persian line", {395, 221, 542, 230}},
    {kDigitSubtraction, "last Persian line", {417, 237, 520, 246}},
    {kDigitSubtraction, "Next...", {441, 272, 486, 280}},
    {kDigitSubtraction, "Persian for continue", {442, 290, 480, 299}},
};

void PrintTo(const Line& l, std::ostream* os) { *os << l.file << " \"" << l.what << "\""; }

const Line& lineOf(const std::string& file, const std::string& what) {
    for (const Line& l : kLines)
        if (l.file == file && what == l.what) return l;
    throw std::logic_error("no line " + what);
}

// The black ink of a line, looked for within 2 px of where it belongs (the
// lines stand at least 2 rows apart, so a neighbour never falls inside).
Rect inkOf(const Line& line) { return boundsOf(picture(line.file), line.ink.grown(2), isInk); }

// Its white copy: from the ink's top-left corner to 2 px beyond its bottom right.
Rect shadowOf(const Line& line, const Rect& ink) {
    return boundsOf(picture(line.file), {ink.left, ink.top, ink.right + 2, ink.bottom + 2}, isWhite);
}

struct PictureCase {
    std::string file;
    int width, height;
    // The part of the picture that the screen shows: the client area, placed
    // in picture pixels.
    Rect shown;
    // The photograph, the parchment's plain middle, and the black strip.
    Rect photograph, parchmentMiddle, strip;
    int darkTopRows;  // rows of sky at the top that have faded nearly to black
};

const std::vector<PictureCase> kPictures = {
    {kStart, 634, 287, {16, 0, 629, 281}, {0, 0, 300, 286}, {380, 30, 560, 110}, {620, 0, 633, 286}, 0},
    {kNumberChoice, 624, 315, {0, 0, 621, 311}, {0, 0, 290, 314}, {380, 135, 530, 160}, {610, 0, 623, 314}, 25},
    {kDigitSubtraction, 631, 314, {0, 0, 624, 309}, {0, 0, 298, 313}, {360, 250, 410, 305}, {619, 0, 630, 313}, 40},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

class ScenePicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ScenePicture, IsAnUncompressed24BitBmpCoveringItsClientArea) {
    const PictureCase& c = GetParam();
    const Bmp& bmp = picture(c.file);
    EXPECT_EQ(bmp.width, c.width);
    EXPECT_EQ(bmp.height, c.height);
    EXPECT_EQ(bmp.bitsPerPixel, 24);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.colourTableEntries, 0u);
    EXPECT_EQ(bmp.pixels.size(), size_t(c.width) * size_t(c.height));
    // The client area lies wholly on the picture, so no background colour shows.
    EXPECT_GE(c.shown.left, 0);
    EXPECT_GE(c.shown.top, 0);
    EXPECT_LT(c.shown.right, bmp.width);
    EXPECT_LT(c.shown.bottom, bmp.height);
}

TEST_P(ScenePicture, PhotographIsDarkSepiaFadingToBlackAtTheLeftAndTop) {
    const PictureCase& c = GetParam();
    const Bmp& bmp = picture(c.file);
    int notSepia = 0;
    for (int y = c.photograph.top; y <= c.photograph.bottom; ++y)
        for (int x = c.photograph.left; x <= c.photograph.right; ++x) {
            const Rgb& p = bmp.at(x, y);
            if (p.r < p.g || p.g < p.b) ++notSepia;
        }
    EXPECT_EQ(notSepia, 0) << "pixels of the photograph outside browns and ochres";

    const Rgb mean = average(bmp, c.photograph);
    EXPECT_NEAR(mean.r, 40, 14);
    EXPECT_NEAR(mean.g, 30, 12);
    EXPECT_NEAR(mean.b, 15, 8);

    EXPECT_LT(maxChannel(average(bmp, {0, 0, 29, bmp.height - 1})), 10) << "left edge not black";
    EXPECT_LT(maxChannel(average(bmp, {0, 0, 60, 40})), 12) << "top-left corner not black";
    if (c.darkTopRows > 0) {
        EXPECT_LT(maxChannel(average(bmp, {0, 0, c.photograph.right, c.darkTopRows - 1})), 12) << "top not dark";
    }
    // Below the dark top, the sky is lit: the band of light across it.
    EXPECT_GT(maxChannel(average(bmp, {200, c.darkTopRows + 20, 290, c.darkTopRows + 50})), 70) << "no lit band";
}

TEST_P(ScenePicture, ParchmentIsLightTanInTheMiddleAndDarkerAtItsEdges) {
    const PictureCase& c = GetParam();
    const Bmp& bmp = picture(c.file);
    const Rgb middle = average(bmp, c.parchmentMiddle);
    EXPECT_NEAR(middle.r, 220, 12);
    EXPECT_NEAR(middle.g, 195, 12);
    EXPECT_NEAR(middle.b, 120, 12);
    // Just inside the right edge, and next to the rolled left edge.
    const int right = c.strip.left - 8;
    const Rgb rightEdge = average(bmp, {right, 150, right + 4, 250});
    EXPECT_LT(rightEdge.r, middle.r - 15);
    EXPECT_NEAR(rightEdge.r, 180, 15);
    EXPECT_NEAR(rightEdge.g, 150, 15);
    EXPECT_NEAR(rightEdge.b, 80, 15);
    EXPECT_TRUE(isParchment(rightEdge));
}

TEST_P(ScenePicture, BlackStripAtTheRightEdge) {
    const PictureCase& c = GetParam();
    const Bmp& bmp = picture(c.file);
    int count = 0;
    const Rect lit = boundsOf(bmp, c.strip, [](const Rgb& p) { return maxChannel(p) > 4; }, &count);
    EXPECT_EQ(count, 0) << "lit pixels at " << lit;
    // Next to it, the parchment.
    EXPECT_TRUE(isParchment(average(bmp, {c.strip.left - 10, 100, c.strip.left - 7, 200})));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScenePicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) {
                             std::string name = info.param.file.substr(0, info.param.file.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

class Lettering : public ::testing::TestWithParam<Line> {};

TEST_P(Lettering, BlackInkLiesWithin2PxOfItsPlace) {
    const Line& line = GetParam();
    const Rect ink = inkOf(line);
    ASSERT_LE(ink.left, ink.right) << "no ink at all";
    EXPECT_NEAR(ink.left, line.ink.left, 2) << ink;
    EXPECT_NEAR(ink.right, line.ink.right, 2) << ink;
    EXPECT_NEAR(ink.top, line.ink.top, 2) << ink;
    EXPECT_NEAR(ink.bottom, line.ink.bottom, 2) << ink;
}

TEST_P(Lettering, HasAWhiteShadowOnePixelDownAndRight) {
    const Line& line = GetParam();
    const Rect ink = inkOf(line);
    ASSERT_LE(ink.left, ink.right);
    int whites = 0;
    const Rect shadow = boundsOf(picture(line.file), {ink.left, ink.top, ink.right + 2, ink.bottom + 2}, isWhite, &whites);
    // Most of the white copy lies under the black; what shows is its lower
    // right rim, and the first letter's own strokes may hide its left end.
    EXPECT_GT(whites, (ink.right - ink.left) / 2) << "too little white";
    EXPECT_GE(shadow.left, ink.left + 1) << shadow;
    EXPECT_LE(shadow.left, ink.left + 4) << shadow;
    EXPECT_NEAR(shadow.right, ink.right + 1, 1) << shadow;
    EXPECT_NEAR(shadow.bottom, ink.bottom + 1, 1) << shadow;
    // The black lies over the white copy, not under it: ink pixels whose
    // neighbour up and to the left is ink too would otherwise have turned white.
    const Bmp& bmp = picture(line.file);
    int covered = 0;
    for (int y = ink.top + 1; y <= ink.bottom; ++y)
        for (int x = ink.left + 1; x <= ink.right; ++x)
            covered += isInk(bmp.at(x, y)) && isInk(bmp.at(x - 1, y - 1));
    EXPECT_GT(covered, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, Lettering, ::testing::ValuesIn(kLines));

// The lines for going on sit under the screen's button, hidden by it.
struct UnderButton {
    std::string file;
    std::vector<const char*> lines;
    Rect button;  // in picture pixels
    int margin;   // at least this much button on every side of them
};

void PrintTo(const UnderButton& c, std::ostream* os) { *os << c.file; }

class LabelUnderButton : public ::testing::TestWithParam<UnderButton> {};

TEST_P(LabelUnderButton, LiesWhollyUnderTheButtonWithItsMargin) {
    const UnderButton& c = GetParam();
    const Rect inside{c.button.left + c.margin, c.button.top + c.margin, c.button.right - c.margin,
                      c.button.bottom - c.margin};
    for (const char* what : c.lines) {
        const Line& line = lineOf(c.file, what);
        const Rect ink = inkOf(line);
        const Rect shadow = shadowOf(line, ink);
        ASSERT_LE(ink.left, ink.right) << what;
        EXPECT_TRUE(inside.contains(ink.left, ink.top) && inside.contains(ink.right, ink.bottom)) << what << ": " << ink;
        EXPECT_TRUE(inside.contains(shadow.left, shadow.top) && inside.contains(shadow.right, shadow.bottom))
            << what << " shadow: " << shadow;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LabelUnderButton,
                         ::testing::Values(
                             // Screen 1's button, in picture pixels: client 408, 120 plus the 16 px offset.
                             UnderButton{kStart, {"START", "Persian for start"}, {424, 120, 512, 176}, 10},
                             UnderButton{kNumberChoice, {"Next...", "Persian for continue"}, {408, 232, 496, 288}, 11},
                             UnderButton{kDigitSubtraction, {"Next...", "Persian for continue"}, {416, 256, 512, 304}, 0}));

TEST(DigitSubtraction, LastPersianLineStaysAboveTheButton) {
    const Line& line = lineOf(kDigitSubtraction, "last Persian line");
    const Rect shadow = shadowOf(line, inkOf(line));
    EXPECT_LT(shadow.bottom, 256);
}

// Apart from its lines, the parchment carries no lettering at all.
TEST(ScenePictures, NoInkOnTheParchmentOutsideTheLines) {
    const std::vector<std::pair<std::string, Rect>> parchments = {
        {kStart, {325, 0, 610, 286}},
        {kNumberChoice, {316, 20, 600, 314}},
        {kDigitSubtraction, {325, 20, 610, 313}},
    };
    for (const auto& [file, area] : parchments) {
        const Bmp& bmp = picture(file);
        int stray = 0;
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x) {
                if (!isInk(bmp.at(x, y))) continue;
                bool inLine = false;
                for (const Line& l : kLines) inLine |= l.file == file && l.ink.grown(2).contains(x, y);
                stray += !inLine;
            }
        EXPECT_EQ(stray, 0) << file;
    }
}

// The Persian lines and their words, as a reader reads them.
struct PersianLine {
    std::string file;
    const char* what;
    std::string text;
};

const std::vector<PersianLine> kPersianLines = {
    {kStart, "Persian for start", "شروع"},
    {kNumberChoice, "line 1 in Persian", "یه عدد دو رقمی دلخواه انتخاب کن."},
    {kNumberChoice, "line 2 in Persian", "برای مثال: ۲۳، ۴۶ یا ۸۴."},
    {kNumberChoice, "line 5 in Persian", "اونو به خاطر بسپار یا یادداشتش کن."},
    {kNumberChoice, "Persian for continue", "ادامه ..."},
    {kDigitSubtraction, "first Persian line", "دو رقم عددی رو که انتخاب کردی"},
    {kDigitSubtraction, "second Persian line", "باهم جمع کن و مجموعش"},
    {kDigitSubtraction, "third Persian line", "رو از عدد اصلی کم کن."},
    // Its comma-like mark, a short bar, is no dot: checked on its own below.
    {kDigitSubtraction, "fourth Persian line, with its mark", "برای مثال اگه ۲۸ رو انتخاب کردی"},
    {kDigitSubtraction, "fifth Persian line", "۲+۸ رو جمع کن تا ۱۰ بدست بیاد"},
    {kDigitSubtraction, "last Persian line", "۱۰ رو از عددت کم کن."},
};

void PrintTo(const PersianLine& l, std::ostream* os) { *os << l.file << " \"" << l.what << "\""; }

class PersianLettering : public ::testing::TestWithParam<PersianLine> {};

TEST_P(PersianLettering, EveryDotStandsApartFromTheLettersWithASolidCore) {
    const PersianLine& p = GetParam();
    const Line& line = lineOf(p.file, p.what);
    // Marks darker than the paper: their brightest channel under 150.
    const Rect area = line.ink.grown(2);
    const std::vector<Mark> marks =
        smallMarks(picture(p.file), {area.left, area.top, area.right, area.bottom}, blackness, 255 - 149);
    // Every dot of the words is there, as a mark of its own apart from the letters.
    EXPECT_EQ(int(marks.size()), dotsIn(p.text));
    // Each as dark at its core as the letters' strokes (its brightest channel
    // under 60): a grey speck on the parchment reads as no dot at all.
    for (const Mark& m : marks) {
        EXPECT_TRUE(m.apart) << "dot at column " << m.box.left << ", row " << m.box.top << " touches a letter";
        EXPECT_GT(m.core, 255 - 60) << "grey dot at column " << m.box.left << ", row " << m.box.top
                                    << ": brightest channel " << 255 - m.core;
    }
}

// Bold lettering: strokes two pixels thick or more, so that a column of the
// line holds nearly as much black as one of the heavy English lines (about
// 3.7 pixels); thin strokes over grey fringes give about 2.
TEST_P(PersianLettering, IsAsDarkPerColumnAsBoldLettering) {
    const PersianLine& p = GetParam();
    const Bmp& bmp = picture(p.file);
    const Rect ink = inkOf(lineOf(p.file, p.what));
    int columns = 0, black = 0;
    for (int x = ink.left; x <= ink.right; ++x) {
        int here = 0;
        for (int y = ink.top; y <= ink.bottom; ++y) here += isInk(bmp.at(x, y));
        columns += here > 0;
        black += here;
    }
    ASSERT_GT(columns, 0);
    EXPECT_GE(double(black) / columns, 2.9);
}

INSTANTIATE_TEST_SUITE_P(Lines, PersianLettering, ::testing::ValuesIn(kPersianLines));

TEST(DigitSubtraction, FourthPersianLineHasItsSmallMark) {
    // A mark 1 px wide and 4 px tall in the lower half of the line, with
    // paper on both sides of it.
    const Line& line = lineOf(kDigitSubtraction, "fourth Persian line, with its mark");
    const Bmp& bmp = picture(kDigitSubtraction);
    const int middle = (line.ink.top + line.ink.bottom) / 2;
    int marks = 0;
    for (int x = line.ink.left + 2; x <= line.ink.right - 2; ++x) {
        int top = -1, rows = 0;
        bool alone = true;
        for (int y = line.ink.top; y <= line.ink.bottom + 1; ++y) {
            if (!isInk(bmp.at(x, y))) continue;
            if (top < 0) top = y;
            ++rows;
            for (int dx : {-2, -1, 1})
                for (int dy = -1; dy <= 1; ++dy) alone &= !isInk(bmp.at(x + dx, y + dy));
        }
        if (alone && rows == 4 && top >= middle) ++marks;
    }
    EXPECT_EQ(marks, 1);
}

TEST(ScenePictures, TopEdgeOfTheParchmentHasItsTears) {
    const Bmp& bmp = picture(kDigitSubtraction);
    // A thin tear about 12 px deep at column 460, a smaller one at 558,
    // and plain paper beside them.
    for (int y = 4; y <= 9; ++y) EXPECT_FALSE(isParchment(bmp.at(460, y))) << "row " << y;
    for (int y = 3; y <= 5; ++y) EXPECT_FALSE(isParchment(bmp.at(558, y))) << "row " << y;
    for (int y = 4; y <= 9; ++y) {
        EXPECT_TRUE(isParchment(bmp.at(445, y))) << "row " << y;
        EXPECT_TRUE(isParchment(bmp.at(540, y))) << "row " << y;
    }
    // The top of the sheet is darker than its middle.
    EXPECT_LT(average(bmp, {380, 6, 440, 20}).r, average(bmp, {380, 250, 410, 305}).r - 15);
}

TEST(ScenePictures, RolledLeftEdgeJutsOutAsAFlap) {
    // Leftmost parchment column of a row of the start picture.
    const Bmp& bmp = picture(kStart);
    auto leftEdge = [&](int y) {
        for (int x = 290; x < 340; ++x)
            if (isParchment(bmp.at(x, y)) && isParchment(bmp.at(x + 1, y))) return x;
        return -1;
    };
    for (int y : {30, 60, 200, 250}) EXPECT_NEAR(leftEdge(y), 310, 3) << "row " << y;
    for (int y : {100, 125, 150}) EXPECT_LE(leftEdge(y), 307) << "row " << y;
}

// Scene pixels shared by two pictures are equal, away from the lettering and
// the witch.
struct SharedScene {
    std::string file;
    int dx, dy;  // the picture's pixel (x, y) shows the start picture's (x + dx, y + dy)
};

void PrintTo(const SharedScene& c, std::ostream* os) { *os << c.file; }

class SameScene : public ::testing::TestWithParam<SharedScene> {};

const Rect kWitch{150, 19, 194, 45};

TEST_P(SameScene, AsTheStartPictureAtItsOffset) {
    const SharedScene& c = GetParam();
    const Bmp& start = picture(kStart);
    const Bmp& bmp = picture(c.file);
    std::vector<Rect> masks;
    for (const Line& l : kLines) {
        if (l.file == c.file) masks.push_back(l.ink.grown(4));
        if (l.file == kStart) masks.push_back(l.ink.grown(4).shifted(-c.dx, -c.dy));
    }
    masks.push_back(kWitch.shifted(-c.dx, -c.dy));
    int compared = 0, different = 0;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) {
            const int sx = x + c.dx, sy = y + c.dy;
            if (sx < 0 || sy < 0 || sx >= start.width || sy >= start.height) continue;
            if (std::any_of(masks.begin(), masks.end(), [&](const Rect& m) { return m.contains(x, y); })) continue;
            ++compared;
            different += bmp.at(x, y) != start.at(sx, sy);
        }
    EXPECT_GT(compared, bmp.width * bmp.height * 2 / 3);
    EXPECT_EQ(different, 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SameScene,
                         ::testing::Values(SharedScene{kNumberChoice, 9, -29}, SharedScene{kDigitSubtraction, 0, -31}),
                         [](const auto& info) { return info.param.file == kNumberChoice ? "NumberChoice" : "DigitSubtraction"; });

TEST(ScenePictures, WitchFliesLeftOverTheBellTowerInTheStartPictureOnly) {
    // The witch is what the start picture shows over the bell tower and the
    // other two pictures, at their offsets, do not: a near-black silhouette.
    const Bmp& start = picture(kStart);
    for (const auto& [file, dx, dy] : {std::tuple{kNumberChoice, -9, 29}, std::tuple{kDigitSubtraction, 0, 31}}) {
        const Bmp& other = picture(file);
        Rect bounds{start.width, start.height, -1, -1};
        int silhouette = 0, leftEnd = 0, rightEnd = 0, shownElsewhere = 0;
        for (int y = kWitch.top; y <= kWitch.bottom; ++y)
            for (int x = kWitch.left; x <= kWitch.right; ++x) {
                const Rgb& here = start.at(x, y);
                const Rgb& there = other.at(x + dx, y + dy);
                if (here == there || maxChannel(here) > 12) continue;
                ++silhouette;
                shownElsewhere += maxChannel(there) <= 12;
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                          std::max(bounds.bottom, y)};
                leftEnd += x < 162;
                rightEnd += x > 182;
            }
        EXPECT_GE(silhouette, 80) << file;
        EXPECT_LE(shownElsewhere, 3) << file;
        const Rect sky{151, 20, 192, 44};
        EXPECT_TRUE(sky.contains(bounds.left, bounds.top) && sky.contains(bounds.right, bounds.bottom)) << bounds;
        EXPECT_GE(bounds.right - bounds.left, 30) << bounds;
        // Heading left: the bristles make the right end the heavier one.
        EXPECT_GT(rightEnd, leftEnd) << file;
    }
}

double luminance(const Rgb& p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

double meanLuminance(const Bmp& bmp, const Rect& r, const Rect& hole = {0, 0, -1, -1}) {
    double sum = 0;
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (!hole.contains(x, y)) sum += luminance(bmp.at(x, y)), ++n;
    return sum / n;
}

TEST(ScenePictures, DarkWindowShowsAgainstTheWallAroundIt) {
    // The unlit window left of the amber one, and the boards around it.
    const Bmp& bmp = picture(kStart);
    const Rect window{44, 210, 59, 248};
    const double glass = meanLuminance(bmp, window);
    const double wall = meanLuminance(bmp, window.grown(8), window.grown(4));
    EXPECT_GE(std::abs(glass - wall), 15) << "window " << glass << ", wall " << wall;
}

// A night photograph has no hard edge: the lens and the long exposure spread
// every edge over a couple of pixels. The hardest edge the scene can have is
// a black silhouette against the lit band of sky; spread by a Gaussian of
// 0.7 px, such an edge steps between two neighbouring pixels by at most
// erf(0.5 / (0.7 * sqrt 2)), about 0.52, of its contrast. The film's grain
// adds at most what it makes between neighbours in a plain stretch of sky.
// An edge drawn as a sharp polygon steps by nearly its whole contrast.
struct Photograph {
    std::string file;
    int dx, dy;  // the picture's pixel (x, y) shows the start picture's (x + dx, y + dy)
    int right;   // the last column before the parchment's shadow
};

void PrintTo(const Photograph& c, std::ostream* os) { *os << c.file; }

class SoftPhotograph : public ::testing::TestWithParam<Photograph> {};

TEST_P(SoftPhotograph, HasNoEdgeHarderThanANightExposureGives) {
    const Bmp& start = picture(kStart);
    const double litSky = meanLuminance(start, {200, 20, 290, 50});
    double grain = 0;
    for (int y = 100; y < 130; ++y)
        for (int x = 262; x < 290; ++x)
            grain = std::max({grain, std::abs(luminance(start.at(x + 1, y)) - luminance(start.at(x, y))),
                              std::abs(luminance(start.at(x, y + 1)) - luminance(start.at(x, y)))});
    ASSERT_GT(litSky, 100) << "no lit sky to measure against";
    const double bound = litSky * std::erf(0.5 / (0.7 * std::sqrt(2.0))) + grain;

    const Photograph& c = GetParam();
    const Bmp& bmp = picture(c.file);
    const Rect witch = kWitch.grown(2).shifted(-c.dx, -c.dy);
    int hard = 0;
    double worst = 0;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x <= c.right; ++x) {
            if (witch.contains(x, y)) continue;
            const double here = luminance(bmp.at(x, y));
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (nx > c.right || ny >= bmp.height || witch.contains(nx, ny)) continue;
                const double step = std::abs(luminance(bmp.at(nx, ny)) - here);
                worst = std::max(worst, step);
                hard += step > bound;
            }
        }
    EXPECT_EQ(hard, 0) << "largest step " << worst << " against a bound of " << bound;
}

INSTANTIATE_TEST_SUITE_P(Pictures, SoftPhotograph,
                         ::testing::Values(Photograph{kStart, 0, 0, 291}, Photograph{kNumberChoice, 9, -29, 282},
                                           Photograph{kDigitSubtraction, 0, -31, 291}),
                         [](const auto& info) {
                             std::string name = info.param.file.substr(0, info.param.file.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
