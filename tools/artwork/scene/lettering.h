#pragma once
// The lettering on the parchment: every line black with a white copy one
// pixel down and one pixel right behind it, fitted into a given box.
#include <cairo.h>

#include <string>

#include "common/text.h"

namespace scene {

enum class Face {
    HeavySans,    // heavy bold sans-serif, for the English instructions
    RegularSans,  // sans-serif of regular weight, for the worked example
    Persian,      // bold Arabic-script face, right to left
};

// Where a line's black ink goes: columns and rows, both ends included.
struct Box {
    int left, top, right, bottom;
};

// Draws the line with its black ink centred in `box`, its top row on the
// box's top row. English lines are sized to the box's height and spaced out
// (or in) to its width; Persian lines are sized and word-spaced to fit.
// Returns where the black ink landed.
artwork::InkBox drawLine(cairo_t* cr, const std::string& utf8, Face face, const Box& box);

// A Persian line in two parts with a small comma-like mark between them,
// 1 px wide and 4 px tall in the lower half of the line, 2 px from each part.
artwork::InkBox drawLineWithMark(cairo_t* cr, const std::string& rightPart, const std::string& leftPart,
                                 const Box& box);

}  // namespace scene
