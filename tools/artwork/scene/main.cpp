// Draws the pictures of screens 1 to 3: each is a window cut out of one
// painted scene, with its own lettering on the parchment.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/bitmap.h"
#include "scene/lettering.h"
#include "scene/scene.h"

namespace {

using scene::Box;
using scene::Face;

// One line of lettering and the box its black ink must land in, within 2 px on every side.
struct Line {
    std::string text;
    Face face;
    Box box;  // the black ink, in the picture's own pixels
};

struct Picture {
    const char* file;
    // May be negative, as for two of the three pictures.
    int x, y;  // where the picture's top-left corner lies in the scene
    int width, height;
    std::vector<Line> lines;
};

// Cut from the scene with the witch, unlike the other two.
const Picture kStart{"start.bmp", 0, 0, 634, 287,
                     {
                         {"START", Face::HeavySans, {446, 140, 493, 148}},
                         {"شروع", Face::Persian, {452, 155, 485, 165}},
                     }};

const Picture kNumberChoice{"number-choice.bmp", 9, -29, 624, 315,
                            {
                                {"Pick a random two digit number.", Face::HeavySans, {337, 52, 570, 62}},
                                {"For example : 23, 46 or 84.", Face::RegularSans, {377, 72, 529, 81}},
                                {"یه عدد دو رقمی دلخواه انتخاب کن.", Face::Persian, {355, 95, 550, 105}},
                                {"برای مثال: ۲۳، ۴۶ یا ۸۴.", Face::Persian, {401, 118, 513, 127}},
                                {"Remember it or write it down.", Face::HeavySans, {346, 166, 560, 174}},
                                {"اونو به خاطر بسپار یا یادداشتش کن.", Face::Persian, {366, 186, 540, 197}},
                                {"Next...", Face::HeavySans, {433, 249, 477, 257}},
                                {"ادامه ...", Face::Persian, {433, 267, 470, 275}},
                            }};

// Its fourth Persian line needs a mark between two parts, so drawExampleLine draws it as this
// picture's decoration.
const Picture kDigitSubtraction{"digit-subtraction.bmp", 0, -31, 631, 314,
                                {
                                    {"Add the two digits of your number", Face::HeavySans, {343, 44, 588, 54}},
                                    {"together and subtract them", Face::HeavySans, {369, 61, 566, 71}},
                                    {"from your original number.", Face::HeavySans, {375, 78, 565, 88}},
                                    {"For example : if you picked 28,", Face::RegularSans, {380, 97, 558, 107}},
                                    {"add 2 + 8 to get 10, then", Face::RegularSans, {397, 110, 536, 119}},
                                    {"subtract 10 from your number.", Face::RegularSans, {381, 122, 557, 132}},
                                    {"دو رقم عددی رو که انتخاب کردی", Face::Persian, {381, 149, 555, 160}},
                                    {"باهم جمع کن و مجموعش", Face::Persian, {406, 167, 533, 178}},
                                    {"رو از عدد اصلی کم کن.", Face::Persian, {407, 185, 529, 195}},
                                    // The fourth Persian line, {387, 203, 552, 213}, has a mark in it: below.
                                    {"۲+۸ رو جمع کن تا ۱۰ بدست بیاد", Face::Persian, {395, 221, 542, 230}},
                                    {"۱۰ رو از عددت کم کن.", Face::Persian, {417, 237, 520, 246}},
                                    {"Next...", Face::HeavySans, {441, 272, 486, 280}},
                                    {"ادامه ...", Face::Persian, {442, 290, 480, 299}},
                                }};

// A line whose ink misses its box by more than 2 px on any side would no
// longer sit where the screen's layout expects it.
void check(const char* file, const std::string& text, const Box& want, const artwork::InkBox& got) {
    // True when two edges differ by more than 2 px either way: wanting 446, 448 passes and 449
    // fails.
    auto off = [](int a, int b) { return a - b > 2 || b - a > 2; };
    if (off(got.left, want.left) || off(got.top, want.top) || off(got.right, want.right) || off(got.bottom, want.bottom))
        throw std::runtime_error(std::string(file) + ": \"" + text + "\" inked at " + std::to_string(got.left) + ".." +
                                 std::to_string(got.right) + " x " + std::to_string(got.top) + ".." +
                                 std::to_string(got.bottom));
}

void write(cairo_surface_t* scene, const Picture& p, const std::string& folder, void (*decorate)(cairo_t*)) {
    // The picture is a new surface, destroyed at the end of write.
    cairo_surface_t* picture = scene::cutOut(scene, p.x, p.y, p.width, p.height);
    cairo_t* cr = cairo_create(picture);
    // The decoration is drawn first, on the same context as the listed lines.
    decorate(cr);
    // Each line is checked as soon as it is drawn; a misplaced one throws before any BMP for this
    // picture is written.
    for (const Line& line : p.lines) check(p.file, line.text, line.box, scene::drawLine(cr, line.text, line.face, line.box));
    cairo_destroy(cr);
    artwork::writeBmp24(picture, folder + "/" + p.file);
    cairo_surface_destroy(picture);
}

// Passed as the decoration for the digit-subtraction picture; the error label stands in for the
// text, which comes in two parts here.
void drawExampleLine(cairo_t* cr) {
    const Box box{387, 203, 552, 213};
    // The first part goes on the right and the second on the left, with the mark between them.
    check("digit-subtraction.bmp", "fourth Persian line", box,
           scene::drawLineWithMark(cr, "برای مثال", "اگه ۲۸ رو انتخاب کردی", box));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        // The scene is painted once and shared; the witch version serves only the start picture.
        cairo_surface_t* scene = scene::paintScene();
        cairo_surface_t* sceneWithWitch = scene::withWitch(scene);
        // A lambda without captures converts to the plain function pointer that write takes.
        write(sceneWithWitch, kStart, argv[1], [](cairo_t*) {});
        write(scene, kNumberChoice, argv[1], [](cairo_t*) {});
        write(scene, kDigitSubtraction, argv[1], drawExampleLine);
        cairo_surface_destroy(sceneWithWitch);
        cairo_surface_destroy(scene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Failures return 1 and wrong usage 2.
        return 1;
    }
    return 0;
}
