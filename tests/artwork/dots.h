#pragma once
// The dots of a line of Persian lettering as a reader looks for them: how
// many its words call for, and the small marks in the picture that stand
// apart from the letters, each with the strength of its core.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/bmp.h"

namespace artwork_test {

inline std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The small marks a reader looks for in a line: the dots of its letters (the
// Persian yeh has its two only where a letter follows it in the same word),
// full stops, colons, ellipses, commas, and the Persian zero, which is a dot
// itself.
inline int dotsIn(const std::string& utf8) {
    static const std::map<char32_t, int> dots = {
        {U'ب', 1}, {U'پ', 3}, {U'ت', 2}, {U'ث', 3}, {U'ج', 1}, {U'چ', 3}, {U'خ', 1}, {U'ذ', 1}, {U'ز', 1},
        {U'ژ', 3}, {U'ش', 3}, {U'ض', 1}, {U'ظ', 1}, {U'غ', 1}, {U'ف', 1}, {U'ق', 2}, {U'ن', 1}, {U'.', 1},
        {U':', 2}, {U'،', 1}, {U'۰', 1}};
    const std::vector<char32_t> text = codePoints(utf8);
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'ی') {
            const bool letterFollows = i + 1 < text.size() && text[i + 1] >= U'\u0620' && text[i + 1] <= U'\u06D3';
            n += letterFollows ? 2 : 0;
        } else if (auto it = dots.find(text[i]); it != dots.end()) {
            n += it->second;
        }
    }
    return n;
}

// How strongly a pixel is inked, from 0 (the bare ground) to 255 (full ink).
using InkStrength = std::function<int(const test_support::Rgb&)>;

// White lettering on black, and black lettering on paper.
inline int whiteness(const test_support::Rgb& p) { return std::min({p.r, p.g, p.b}); }
inline int blackness(const test_support::Rgb& p) { return 255 - std::max({p.r, p.g, p.b}); }

// A small mark of a line: a group of inked pixels, 4-connected so that dots
// set diagonally to each other count apart, within 3 by 3 pixels (the most a
// dot covers at these sizes).
struct Mark {
    test_support::Box box;
    int core = 0;       // the strongest ink among its pixels
    bool apart = true;  // no pixel of a letter (a larger group) among its eight neighbours
};

// The small marks among the pixels of `area` inked at least `threshold`.
inline std::vector<Mark> smallMarks(const test_support::Bmp& bmp, const test_support::Box& area,
                                    const InkStrength& ink, int threshold) {
    const int w = area.width();
    auto index = [&](int x, int y) { return size_t(y - area.top) * size_t(w) + size_t(x - area.left); };
    auto inked = [&](int x, int y) { return area.contains(x, y) && ink(bmp.at(x, y)) >= threshold; };
    std::vector<int> group(size_t(w) * size_t(area.height()), -1);
    std::vector<std::vector<std::pair<int, int>>> groups;
    for (int y0 = area.top; y0 <= area.bottom; ++y0)
        for (int x0 = area.left; x0 <= area.right; ++x0) {
            if (group[index(x0, y0)] >= 0 || !inked(x0, y0)) continue;
            const int id = int(groups.size());
            groups.emplace_back();
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            group[index(x0, y0)] = id;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                groups[size_t(id)].emplace_back(x, y);
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (!inked(nx, ny) || group[index(nx, ny)] >= 0) continue;
                    group[index(nx, ny)] = id;
                    todo.emplace_back(nx, ny);
                }
            }
        }

    std::vector<test_support::Box> boxes(groups.size());
    for (size_t id = 0; id < groups.size(); ++id)
        for (const auto& [x, y] : groups[id]) boxes[id].add(x, y);
    auto small = [&](int id) { return boxes[size_t(id)].width() <= 3 && boxes[size_t(id)].height() <= 3; };

    std::vector<Mark> marks;
    for (int id = 0; id < int(groups.size()); ++id) {
        if (!small(id)) continue;
        Mark mark{boxes[size_t(id)]};
        for (const auto& [x, y] : groups[size_t(id)]) {
            mark.core = std::max(mark.core, ink(bmp.at(x, y)));
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    if (area.contains(nx, ny) && group[index(nx, ny)] >= 0 && !small(group[index(nx, ny)]))
                        mark.apart = false;
        }
        marks.push_back(mark);
    }
    return marks;
}

}  // namespace artwork_test
