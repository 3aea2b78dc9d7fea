/*
 * Reduces a full-colour picture to a palette by median cut. quantise counts the pixels of each
 * distinct colour, sets the `kept` colour aside, and keeps splitting the box whose colours span
 * the widest range of one channel until there is one box per free palette entry. Each box's
 * pixel-weighted mean becomes one entry, with `kept` exact at index 0 when present. A map from
 * packed colour to entry then gives every pixel its index.
 */
#include "icon/quantise.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace icon {
namespace {

// One distinct colour and its pixel count; the counts weight both the median cut and the mean.
struct Shade {
    Rgb colour;
    int count = 0;
};

// One box of the median cut: a set of distinct colours with their pixel counts.
using Box = std::vector<Shade>;

int channel(const Rgb& c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; }

// Packs a colour into 24 bits, e.g. {15, 0, 0} gives 0x0F0000; it orders the colour map and breaks
// ties in the split sort, so the outcome depends only on the pixels.
uint32_t key(const Rgb& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// The box's widest channel and its width there.
std::pair<int, int> widestAxis(const Box& box) {
    // Starting at -1 means a box of a single colour still reports range 0; strict comparison
    // prefers red, then green, on equal ranges.
    int bestAxis = 0, bestRange = -1;
    for (int axis = 0; axis < 3; ++axis) {
        int lo = 255, hi = 0;
        for (const Shade& s : box) {
            lo = std::min(lo, channel(s.colour, axis));
            hi = std::max(hi, channel(s.colour, axis));
        }
        if (hi - lo > bestRange) bestAxis = axis, bestRange = hi - lo;
    }
    return {bestAxis, bestRange};
}

// Splits the box along `axis` at the median pixel. Both halves come out
// non-empty because the box spans more than one value on that axis; the cut
// lies between two whole values, so the halves' means stay apart.
std::pair<Box, Box> split(Box box, int axis) {
    // Sorting by channel first is what partition_point below relies on; the key makes the order
    // total.
    std::sort(box.begin(), box.end(), [axis](const Shade& a, const Shade& b) {
        return std::make_pair(channel(a.colour, axis), key(a.colour)) <
               std::make_pair(channel(b.colour, axis), key(b.colour));
    });
    long total = 0;
    for (const Shade& s : box) total += s.count;
    long seen = 0;
    // The cut is the channel value at which half the pixels have been seen. Values 10, 20, 30 with
    // counts 1, 1, 5 give total 7, seen 1, 2, 7, so the cut is 30.
    int cut = channel(box.front().colour, axis);
    for (const Shade& s : box) {
        seen += s.count;
        cut = channel(s.colour, axis);
        if (2 * seen >= total) break;
    }
    // A cut at the top value would leave the right half empty, so it steps down to the next lower
    // value: 20 in that example, giving {10, 20} and {30}.
    if (cut == channel(box.back().colour, axis)) {
        for (auto it = box.rbegin(); it != box.rend(); ++it)
            if (channel(it->colour, axis) < cut) {
                cut = channel(it->colour, axis);
                break;
            }
    }
    const auto middle = std::partition_point(
        box.begin(), box.end(), [&](const Shade& s) { return channel(s.colour, axis) <= cut; });
    return {Box(box.begin(), middle), Box(middle, box.end())};
}

// Rounds half up: sum 7 over count 2 gives (7 + 1) / 2 = 4. Boxes are never empty, so count is
// never zero.
Rgb mean(const Box& box) {
    long sum[3] = {0, 0, 0}, count = 0;
    for (const Shade& s : box) {
        for (int axis = 0; axis < 3; ++axis) sum[axis] += long(channel(s.colour, axis)) * s.count;
        count += s.count;
    }
    auto rounded = [&](long v) { return uint8_t((v + count / 2) / count); };
    return {rounded(sum[0]), rounded(sum[1]), rounded(sum[2])};
}

}  // namespace

IndexedImage quantise(const Picture& pixels, int width, int height, Rgb kept, int colours) {
    if (colours < 1 || colours > 256) throw std::runtime_error("a palette holds 1 to 256 colours");
    if (pixels.size() != size_t(width) * size_t(height)) throw std::runtime_error("picture size mismatch");

    std::map<uint32_t, Shade> shades;
    for (const Rgb& c : pixels) {
        Shade& s = shades[key(c)];
        s.colour = c;
        ++s.count;
    }
    // The kept colour stays out of every box so that no mean can absorb it.
    const bool hasKept = shades.count(key(kept)) != 0;
    Box all;
    for (const auto& [k, s] : shades)
        if (s.colour != kept) all.push_back(s);
    const int boxesWanted = colours - (hasKept ? 1 : 0);
    // With at least as many distinct colours as boxes, some box holds two colours while more are
    // needed, so the widest box always has a range above zero and can be split.
    if (int(all.size()) < boxesWanted) throw std::runtime_error("the picture has too few colours");

    // Median cut: always split the box that spans the widest range of one channel.
    std::vector<Box> boxes{all};
    while (int(boxes.size()) < boxesWanted) {
        size_t widest = 0;
        std::pair<int, int> best{0, -1};
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto axis = widestAxis(boxes[i]);
            if (axis.second > best.second) widest = i, best = axis;
        }
        auto halves = split(std::move(boxes[widest]), best.first);
        boxes[widest] = std::move(halves.first);
        // The second half goes right after the first, so palette order follows the split order.
        boxes.insert(boxes.begin() + long(widest) + 1, std::move(halves.second));
    }

    IndexedImage image;
    image.width = width;
    image.height = height;
    std::map<uint32_t, uint8_t> indexOf;
    if (hasKept) {
        indexOf[key(kept)] = 0;
        image.palette.push_back(kept);
    }
    for (const Box& box : boxes) {
        const Rgb colour = mean(box);
        // A mean equal to an earlier entry, the kept colour included, would break the promise of
        // exactly `colours` distinct colours.
        for (const Rgb& used : image.palette)
            if (used == colour) throw std::runtime_error("two palette entries came out equal");
        // Each colour of the box gets the index its mean is about to take.
        for (const Shade& s : box) indexOf[key(s.colour)] = uint8_t(image.palette.size());
        image.palette.push_back(colour);
    }
    // No index points at the black padding.
    image.palette.resize(256, Rgb{0, 0, 0});

    image.indices.reserve(pixels.size());
    // Every pixel colour is either kept or in one box, so the lookup finds it.
    for (const Rgb& c : pixels) image.indices.push_back(indexOf.at(key(c)));
    return image;
}

}  // namespace icon
