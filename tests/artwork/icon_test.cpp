// Checks the committed program icon, assets/icon.ico: its format, and the
// picture pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "support/bmp.h"

namespace {

using test_support::readLe;
using test_support::Rgb;

// A reader of .ico files holding one 8-bit palette image, strict enough to
// refuse anything else.
struct Icon {
    int imageCount = 0;
    // The entry fields come from the first 16-byte directory entry only; entryColourCount starts
    // at -1 so that a reader can tell an unread field from the stored 0.
    int entryWidth = 0, entryHeight = 0, entryColourCount = -1, entryPlanes = 0, entryBits = 0;
    // headerHeight counts the colour rows and the AND-mask rows together, so a 32-pixel-high icon
    // stores 64.
    int headerWidth = 0, headerHeight = 0, headerBits = 0;
    uint32_t compression = 0, tableEntries = 0;
    // Palette colours, turned from the stored blue, green, red, reserved order into Rgb.
    std::vector<Rgb> table;
    std::vector<int> indices;   // top row first
    std::vector<uint8_t> mask;  // the AND mask as stored
    size_t imageEnd = 0;  // where the image data ends, by the directory entry

    // Indices are row-major and 32 wide. Both .at calls throw std::out_of_range on a pixel off the
    // image or on an index past the table, which is shorter than 256 when clrUsed is smaller.
    Rgb at(int x, int y) const { return table.at(size_t(indices.at(size_t(y) * 32 + size_t(x)))); }
};

// Each d.at throws on a file too short for the offset it reads, so a truncated icon fails the test
// instead of reading past the buffer.
Icon parseIco(const std::vector<uint8_t>& d) {
    Icon ico;
    // ICONDIR: a reserved word of 0, then type 1 for an icon.
    if (readLe(d, 0, 2) != 0 || readLe(d, 2, 2) != 1) throw std::runtime_error("not an icon");
    ico.imageCount = int(readLe(d, 4, 2));
    // A width or height byte of 0 stands for 256.
    ico.entryWidth = d.at(6) ? d.at(6) : 256;
    ico.entryHeight = d.at(7) ? d.at(7) : 256;
    ico.entryColourCount = d.at(8);
    ico.entryPlanes = int(readLe(d, 10, 2));
    ico.entryBits = int(readLe(d, 12, 2));
    // Bytes 14 to 21 of the entry give the size of the image data and its offset from the start of
    // the file.
    const uint32_t bytes = readLe(d, 14, 4);
    const size_t at = readLe(d, 18, 4);
    ico.imageEnd = at + bytes;

    // 40 is the size of a BITMAPINFOHEADER; any other header size is refused.
    if (readLe(d, at, 4) != 40) throw std::runtime_error("no BITMAPINFOHEADER");
    // The int32_t cast keeps a negative (top-down) height negative, which the check below then
    // refuses.
    ico.headerWidth = int(int32_t(readLe(d, at + 4, 4)));
    ico.headerHeight = int(int32_t(readLe(d, at + 8, 4)));
    ico.headerBits = int(readLe(d, at + 14, 2));
    ico.compression = readLe(d, at + 16, 4);
    const uint32_t clrUsed = readLe(d, at + 32, 4);
    if (ico.headerBits != 8 || ico.headerWidth != 32 || ico.headerHeight != 64)
        throw std::runtime_error("not a 32x32 8-bit image");
    // A clrUsed of 0 means the full table of 2^8 colours.
    ico.tableEntries = clrUsed ? clrUsed : 256;

    // The palette follows the 40-byte header directly, at 4 bytes per colour.
    size_t p = at + 40;
    for (uint32_t i = 0; i < ico.tableEntries; ++i, p += 4)
        ico.table.push_back(Rgb{d.at(p + 2), d.at(p + 1), d.at(p)});
    ico.indices.resize(32 * 32);
    // Row 0 of the stored data is the bottom row, so it lands at indices row 31. A row of 32 bytes
    // is already a multiple of 4, so there is no padding to skip.
    for (int row = 0; row < 32; ++row)  // bottom-up
        for (int x = 0; x < 32; ++x) ico.indices[size_t(31 - row) * 32 + size_t(x)] = d.at(p++);
    // The mask has 1 bit per pixel, so 4 bytes per 32-pixel row and 128 bytes in all. It is
    // clipped at the end of the file, so a short file gives a shorter mask, which the opacity test
    // catches.
    ico.mask.assign(d.begin() + long(p), d.begin() + long(std::min(d.size(), p + 32 * 4)));
    return ico;
}

// The static parses the icon once for all tests. If parsing throws, the static stays uninitialised
// and the next call tries again.
const Icon& committedIcon() {
    static const Icon ico = parseIco(test_support::readFileBytes(std::string(ASSETS_DIR) + "/icon.ico"));
    return ico;
}

double lum(const Rgb& c) { return (c.r + c.g + c.b) / 3.0; }
bool nearBlack(const Rgb& c) { return std::max({c.r, c.g, c.b}) < 48; }
bool white(const Rgb& c) { return std::min({c.r, c.g, c.b}) >= 235; }
// Golden and ochre parts of the face, told from the grey and beige of the square.
bool warm(const Rgb& c) { return c.r - c.b > 70; }

// lum divides by 3n, so an empty Mean gives NaN, and every comparison against it fails.
struct Mean {
    double r = 0, g = 0, b = 0;
    int n = 0;
    void add(const Rgb& c) { r += c.r, g += c.g, b += c.b, ++n; }
    double lum() const { return (r + g + b) / (3.0 * n); }
};

void expectNear(const Mean& m, Rgb want, double tolerance, const char* what) {
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on to its
    // later checks.
    ASSERT_GT(m.n, 0) << what;
    EXPECT_NEAR(m.r / m.n, want.r, tolerance) << what;
    EXPECT_NEAR(m.g / m.n, want.g, tolerance) << what;
    EXPECT_NEAR(m.b / m.n, want.b, tolerance) << what;
}

// The pixels the face's features take, as pixel-exact runs {row, first, last}.
struct Span {
    int y, x0, x1;
};
const Span kPupils[] = {{13, 12, 13}, {14, 12, 13}, {13, 16, 17}, {14, 16, 17}};
const Span kMouthBox[] = {{19, 15, 18}, {20, 15, 18}, {21, 15, 18}, {22, 15, 18}};
// The whites at least: the outer corners on row 10, both eyes joined along
// row 12, and the white between the pupils.
const Span kWhites[] = {{10, 11, 11}, {10, 18, 18}, {11, 11, 12}, {11, 17, 18},
                        {12, 11, 18}, {13, 14, 15}, {14, 14, 15}};

bool inSpans(const Span* begin, const Span* end, int x, int y) {
    return std::any_of(begin, end, [&](const Span& r) { return r.y == y && x >= r.x0 && x <= r.x1; });
}

// Where the eyes, pupils, brows, lip and mouth lie, inside the disc.
bool inFeatureArea(int x, int y) { return x >= 9 && x <= 20 && y >= 8 && y <= 22; }

// Off the 32 by 32 image this is false, so border pixels see the outside as not warm.
bool warmAt(int x, int y) {
    return x >= 0 && y >= 0 && x < 32 && y < 32 && warm(committedIcon().at(x, y));
}

// A warm pixel on the disc's edge: one of its four neighbours is not warm.
bool rimAt(int x, int y) {
    // Warm pixels inside the feature box are left out so that the edges of the eyes and mouth do
    // not count as rim.
    return warmAt(x, y) && !inFeatureArea(x, y) &&
           (!warmAt(x - 1, y) || !warmAt(x + 1, y) || !warmAt(x, y - 1) || !warmAt(x, y + 1));
}

bool nextToRim(int x, int y) {
    return rimAt(x - 1, y) || rimAt(x + 1, y) || rimAt(x, y - 1) || rimAt(x, y + 1);
}

}  // namespace

TEST(ProgramIcon, IsOneStandard32By32ImageWith256ColourTable) {
    // The file is read again so that its byte count can be compared with where the directory entry
    // says the image ends.
    const auto bytes = test_support::readFileBytes(std::string(ASSETS_DIR) + "/icon.ico");
    const Icon& ico = committedIcon();
    EXPECT_EQ(ico.imageCount, 1);
    EXPECT_EQ(ico.entryWidth, 32);
    EXPECT_EQ(ico.entryHeight, 32);
    EXPECT_EQ(ico.entryColourCount, 0);  // 0 stands for 256 colours
    EXPECT_EQ(ico.entryPlanes, 1);
    EXPECT_EQ(ico.entryBits, 8);
    EXPECT_EQ(ico.compression, 0u);
    EXPECT_EQ(ico.tableEntries, 256u);
    EXPECT_EQ(ico.imageEnd, bytes.size());
    // 6 + 16 directory bytes, 40 header, 1024 palette, 1024 indices and 128 mask give 2238, so the
    // file holds nothing after the one image.
    EXPECT_EQ(ico.imageEnd, 22u + 40 + 256 * 4 + 32 * 32 + 32 * 4);
}

TEST(ProgramIcon, Uses255DistinctColours) {
    const Icon& ico = committedIcon();
    // 255 used indices that map to 255 distinct colours means no two used indices share a colour.
    std::set<int> used(ico.indices.begin(), ico.indices.end());
    std::set<std::tuple<int, int, int>> colours;
    for (int i : used) colours.insert({ico.table[size_t(i)].r, ico.table[size_t(i)].g, ico.table[size_t(i)].b});
    EXPECT_EQ(used.size(), 255u);
    EXPECT_EQ(colours.size(), 255u);
}

TEST(ProgramIcon, MaskLeavesEveryPixelOpaque) {
    const Icon& ico = committedIcon();
    ASSERT_EQ(ico.mask.size(), 32u * 4);
    EXPECT_TRUE(std::all_of(ico.mask.begin(), ico.mask.end(), [](uint8_t b) { return b == 0; }));
}

TEST(ProgramIcon, BackgroundIsPaleGreyAndLighterAtTheTop) {
    const Icon& ico = committedIcon();
    Mean all, top, bottom;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Rgb c = ico.at(x, y);
            // Gold and the feature box are skipped, so only the grey of the square is averaged.
            if (warm(c) || inFeatureArea(x, y)) continue;
            all.add(c);
            if (y < 4) top.add(c);
            if (y >= 28) bottom.add(c);
        }
    expectNear(all, Rgb{212, 215, 212}, 6, "background average");
    EXPECT_GT(top.lum(), bottom.lum() + 15);
    // Every corner is background, drawn in full.
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_GT(lum(ico.at(x, y)), 180) << x << "," << y;
}

TEST(ProgramIcon, DiscSpansColumns4To25AndRows5To25) {
    // The starting extremes lie outside the image, so the first warm pixel replaces all four.
    int left = 32, right = -1, top = 32, bottom = -1, count = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (warmAt(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                ++count;
            }
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 25);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(bottom, 25);
    // Round, not a square: about pi * 11 * 10.5 pixels, less the whites and the black.
    EXPECT_GT(count, 300);
    EXPECT_LT(count, 350);
    // The corners of the bounding box are not warm, so the shape's corners are cut away, as a
    // disc's are.
    EXPECT_FALSE(warmAt(4, 5));
    EXPECT_FALSE(warmAt(25, 25));
}

TEST(ProgramIcon, DiscIsSolidGoldWithADarkerRim) {
    const Icon& ico = committedIcon();
    Mean fill, rim, justInside;
    for (int y = 5; y <= 25; ++y) {
        // Rows 5 to 25 each hold a warm pixel, as the disc test checks; these scans find the row's
        // outermost warm columns.
        int first = 0, last = 31;
        while (!warmAt(first, y)) ++first;
        while (!warmAt(last, y)) --last;
        for (int x = first; x <= last; ++x) {
            const Rgb c = ico.at(x, y);
            if (!warm(c)) {
                // Inside the disc only the whites and the black of the face are not gold.
                EXPECT_TRUE(inFeatureArea(x, y) && (white(c) || nearBlack(c))) << x << "," << y;
                continue;
            }
            // The order matters: rim first, then the ring one pixel inside it, and only the rest
            // outside the feature box counts as fill.
            if (rimAt(x, y))
                rim.add(c);
            else if (nextToRim(x, y))
                justInside.add(c);
            else if (!inFeatureArea(x, y))
                fill.add(c);
        }
    }
    expectNear(fill, Rgb{238, 178, 66}, 8, "fill");
    expectNear(rim, Rgb{175, 128, 56}, 8, "rim");
    EXPECT_LT(rim.lum(), fill.lum() - 25);
    EXPECT_LT(justInside.lum(), fill.lum());
    EXPECT_GT(justInside.lum(), rim.lum());
}

TEST(ProgramIcon, EyesAreWhiteWithTwoByTwoPupilsAtTheirInnerSides) {
    const Icon& ico = committedIcon();
    for (const Span& run : kWhites)
        for (int x = run.x0; x <= run.x1; ++x) EXPECT_TRUE(white(ico.at(x, run.y))) << x << "," << run.y;
    for (const Span& run : kPupils)
        for (int x = run.x0; x <= run.x1; ++x) EXPECT_TRUE(nearBlack(ico.at(x, run.y))) << x << "," << run.y;
    // The outer corners rise highest: the inner columns of row 10 are not white.
    EXPECT_FALSE(white(ico.at(13, 10)));
    EXPECT_FALSE(white(ico.at(16, 10)));
    // Darker ochre marks above the eyes, on both sides, and between them.
    Mean fill;
    // The reference gold is sampled on row 15 at columns 6 to 9, left of every feature.
    for (int x = 6; x <= 9; ++x) fill.add(ico.at(x, 15));
    auto darkOchre = [&](int x, int y) { return warm(ico.at(x, y)) && lum(ico.at(x, y)) < fill.lum() - 15; };
    int left = 0, right = 0;
    for (int y = 7; y <= 9; ++y)
        for (int x = 9; x <= 20; ++x)
            if (darkOchre(x, y)) ++(x < 15 ? left : right);
    EXPECT_GE(left, 2);
    EXPECT_GE(right, 2);
    for (const auto& [x, y] : {std::pair{14, 10}, {15, 10}, {14, 11}, {15, 11}})
        EXPECT_TRUE(darkOchre(x, y)) << x << "," << y;
}

TEST(ProgramIcon, MouthNarrowsFromFourPixelsToOne) {
    const Icon& ico = committedIcon();
    // previous starts at 5, above the widest possible run of 4, so the first row always passes the
    // narrowing check.
    int previous = 5, widest = 0;
    for (int y = 19; y <= 22; ++y) {
        std::vector<int> xs;
        for (int x = 15; x <= 18; ++x)
            if (nearBlack(ico.at(x, y))) xs.push_back(x);
        ASSERT_FALSE(xs.empty()) << "row " << y;
        // A row is one unbroken run when its span from first to last equals its count.
        EXPECT_EQ(xs.back() - xs.front() + 1, int(xs.size())) << "row " << y << " is one run";
        EXPECT_LE(int(xs.size()), previous) << "row " << y;
        previous = int(xs.size());
        widest = std::max(widest, previous);
    }
    EXPECT_EQ(widest, 4);
    EXPECT_EQ(previous, 1) << "the bottom row";
    // A pale upper lip over it.
    for (int x = 15; x <= 18; ++x) EXPECT_GT(ico.at(x, 18).g, ico.at(8, 18).g) << x;
}

TEST(ProgramIcon, NearBlackOnlyInPupilsAndMouth) {
    const Icon& ico = committedIcon();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Rgb c = ico.at(x, y);
            const bool allowed = inSpans(std::begin(kPupils), std::end(kPupils), x, y) ||
                                 inSpans(std::begin(kMouthBox), std::end(kMouthBox), x, y);
            if (nearBlack(c)) {
                EXPECT_TRUE(allowed) << x << "," << y;
                // Every near-black pixel is the one exact colour (15, 0, 0).
                EXPECT_EQ(c, (Rgb{15, 0, 0})) << x << "," << y;
            } else {
                // A channel sum over 300 leaves no dark midtones outside the pupils and the mouth.
                EXPECT_GT(c.r + c.g + c.b, 300) << x << "," << y << " is neither ink nor light";
            }
        }
}
