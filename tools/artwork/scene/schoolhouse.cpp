#include "scene/schoolhouse.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "scene/noise.h"
#include "scene/textures.h"

namespace scene {
namespace {

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void fill(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
}

void grey(cairo_t* cr, double level, double alpha = 1) { cairo_set_source_rgba(cr, level, level, level, alpha); }

double sq(double v) { return v * v; }

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A window of many small panes: frame, muntins and each pane's own glass.
void drawWindow(cairo_t* cr, double x0, double y0, double x1, double y1, bool lit, uint32_t seed) {
    const int columns = 3, rows = 4;
    grey(cr, 0.10);
    cairo_rectangle(cr, x0 - 1.5, y0 - 1.5, x1 - x0 + 3, y1 - y0 + 3);
    cairo_fill(cr);
    cairo_pattern_t* glass = texture([&](double x, double y) {
        const double n = fbm(x / 3, y / 3, 3, seed);
        // Unlit glass gives back a dull gleam of the sky, most at the top
        // and along a slanting sheen, so the window shows against its wall.
        if (!lit) {
            const double sheen = std::exp(-sq((x - x0 - (y - y0) * 0.35) / 4));
            return 0.30 + 0.32 * smoothstep(y1, y0, y) + 0.16 * sheen + 0.08 * (n - 0.5);
        }
        const double centre = 1 - 0.5 * std::hypot((x - (x0 + x1) / 2) / (x1 - x0), (y - (y0 + y1) / 2) / (y1 - y0));
        return 0.42 + 0.22 * centre + 0.10 * (n - 0.5);
    });
    const double pw = (x1 - x0) / columns, ph = (y1 - y0) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            cairo_rectangle(cr, x0 + c * pw + 0.7, y0 + r * ph + 0.7, pw - 1.4, ph - 1.4);
            fill(cr, glass);
            // Old panes are never quite flat: each gives back the light a
            // little differently.
            if (!lit) {
                const double tone = hash01(c, r, seed + 1);
                grey(cr, tone < 0.5 ? 0 : 1, std::fabs(tone - 0.5) * 0.35);
                cairo_rectangle(cr, x0 + c * pw + 0.7, y0 + r * ph + 0.7, pw - 1.4, ph - 1.4);
                cairo_fill(cr);
            }
        }
    cairo_pattern_destroy(glass);
    // The sill, catching a little light.
    grey(cr, lit ? 0.30 : 0.16);
    cairo_rectangle(cr, x0 - 3, y1 + 1.5, x1 - x0 + 6, 2);
    cairo_fill(cr);
}

}  // namespace

void drawSchoolhouse(cairo_t* cr) {
    // Long side wall at the left, seen slantwise; the gable end faces right.
    cairo_pattern_t* sideWall = texture([](double x, double y) {
        // In shadow, darkest at its far end and toward the ground, and under
        // the eave; what light it has comes round the corner from the glow.
        const double light = (0.40 + 0.45 * smoothstep(35, 150, x) + 2.2 * glowLight(x, y)) *
                             (1.1 - 0.45 * smoothstep(180, 290, y)) * (0.45 + 0.55 * smoothstep(173, 186, y));
        return clapboard(x, y + x * 0.02, 0.20 * light, 31);
    });
    polygon(cr, {{35, 167}, {151, 165}, {151, 300}, {35, 300}});
    fill(cr, sideWall);

    // Warm light from the lit window spills over the boards around it.
    cairo_save(cr);
    polygon(cr, {{35, 167}, {151, 165}, {151, 300}, {35, 300}});
    cairo_clip(cr);
    cairo_pattern_t* spill = cairo_pattern_create_radial(83, 229, 8, 83, 229, 38);
    cairo_pattern_add_color_stop_rgba(spill, 0, 0.16, 0.16, 0.16, 1);
    cairo_pattern_add_color_stop_rgba(spill, 1, 0, 0, 0, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source(cr, spill);
    cairo_paint(cr);
    cairo_pattern_destroy(spill);
    cairo_restore(cr);

    cairo_pattern_t* gableWall = texture([](double x, double y) {
        // Facing the glow: lit most high up at the right, falling off toward
        // the ground and the far corner, and shaded just under the roof.
        const double eave = x < 206 ? 165 - (x - 151) * 72 / 55 : 93 + (x - 206) * 72 / 56;
        const double light = (0.42 + 2.4 * glowLight(x, y)) * (1.15 - 0.45 * smoothstep(140, 290, y)) *
                             (0.55 + 0.45 * smoothstep(0, 7, y - eave));
        return clapboard(x, y, 0.28 * light, 41);
    });
    polygon(cr, {{151, 165}, {206, 93}, {262, 165}, {262, 300}, {151, 300}});
    fill(cr, gableWall);

    // Corner boards.
    cairo_pattern_t* wood = texture([](double x, double y) { return trim(x, y, 0.16 + 0.4 * glowLight(x, y), 51); });
    cairo_rectangle(cr, 149, 165, 4, 135);
    fill(cr, wood);
    cairo_rectangle(cr, 259, 165, 4, 135);
    fill(cr, wood);
    cairo_rectangle(cr, 35, 167, 3, 133);
    fill(cr, wood);

    // The steep roof over the side wall, and its bargeboards along the gable.
    cairo_pattern_t* roof = texture([](double x, double y) {
        // A sheen along the ridge toward the glow, dying away down the slope.
        return shingles(x, y, 0.17 * (0.55 + 0.45 * smoothstep(170, 90, y) + 1.3 * glowLight(x, y)), 61);
    });
    polygon(cr, {{90, 88}, {206, 88}, {151, 171}, {30, 172}});
    fill(cr, roof);
    cairo_pattern_t* barge = texture([](double x, double y) { return trim(x, y, 0.22 + 0.45 * glowLight(x, y), 71); });
    polygon(cr, {{206, 86}, {271, 172}, {265, 174}, {206, 96}, {147, 174}, {143, 170}});
    fill(cr, barge);
    // Eave fascia of the side wall.
    polygon(cr, {{29, 171}, {151, 169}, {151, 173}, {29, 175}});
    fill(cr, wood);
    // Backlit rims along the ridge and the roof's far edge.
    grey(cr, 0.40, 0.8);
    line(cr, 90, 88, 206, 87.5, 1);
    grey(cr, 0.32, 0.7);
    line(cr, 90, 88, 30, 172, 1);

    // A small dark window high in the gable.
    grey(cr, 0.05);
    polygon(cr, {{199, 124}, {213, 124}, {213, 142}, {199, 142}});
    cairo_fill(cr);
    grey(cr, 0.24);
    line(cr, 206, 124, 206, 142, 1);
    line(cr, 199, 133, 213, 133, 1);

    // The thin stovepipe near the back of the roof, with its cap.
    cairo_pattern_t* pipe = texture([](double x, double y) { return trim(x, y, 0.20, 81) * (x < 89 ? 1.2 : 0.8); });
    cairo_rectangle(cr, 87, 74, 4, 36);
    fill(cr, pipe);
    cairo_rectangle(cr, 85, 72, 8, 3);
    fill(cr, pipe);

    drawWindow(cr, 72, 208, 93, 250, true, 91);
    drawWindow(cr, 44, 210, 59, 248, false, 92);

    // The open bell tower on the ridge: a base, four posts, a bell between
    // them and a little pyramid roof, all dark against the thin cloud lit
    // behind it, their edges toward the glow catching a little light.
    cairo_pattern_t* belfry = texture([](double x, double y) { return trim(x, y, 0.15, 101); });
    polygon(cr, {{156, 80}, {190, 80}, {190, 95}, {156, 95}});
    fill(cr, belfry);
    cairo_pattern_t* louvres = texture([](double x, double y) {
        return (std::fmod(y, 3.0) < 1.2 ? 0.05 : 0.15) * (0.8 + 0.4 * fbm(x / 3, y / 3, 2, 102));
    });
    polygon(cr, {{159, 83}, {187, 83}, {187, 93}, {159, 93}});
    fill(cr, louvres);
    cairo_pattern_t* posts = texture([](double x, double y) { return trim(x, y, 0.07, 103); });
    for (double px : {157.0, 164.0, 181.0, 187.0}) {
        cairo_rectangle(cr, px, 67, 2.5, 14);
        fill(cr, posts);
        grey(cr, 0.26, 0.8);
        line(cr, px + 2.2, 68, px + 2.2, 80, 0.6);
    }
    grey(cr, 0.05);
    cairo_move_to(cr, 168, 78);
    cairo_curve_to(cr, 168, 71, 170, 70, 172.5, 70);
    cairo_curve_to(cr, 175, 70, 177, 71, 177, 78);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_t* capRoof = texture([](double x, double y) { return shingles(x * 1.6, y * 1.6, 0.09, 111); });
    polygon(cr, {{151, 69}, {173, 54}, {176, 70}});
    fill(cr, capRoof);
    cairo_pattern_t* capRoofLit = texture([](double x, double y) { return shingles(x * 1.6, y * 1.6, 0.16, 112); });
    polygon(cr, {{176, 70}, {173, 54}, {195, 69}});
    fill(cr, capRoofLit);
    // Its eave, in shadow, and the lit rim of the slope toward the glow.
    grey(cr, 0.04);
    line(cr, 151, 69.5, 195, 69.5, 1.2);
    grey(cr, 0.45, 0.85);
    line(cr, 173, 54.5, 194.5, 68.5, 0.9);

    // The porch before the gable: its own small pitched roof on four posts,
    // deep shadow beneath, a dark door behind.
    // Under the porch roof the shadow deepens toward the back and the top.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 204, 0, 284);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.8);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, 133, 204, 146, 80);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // The door: a dark leaf of two panels in a paler frame.
    grey(cr, 0.09);
    cairo_rectangle(cr, 190, 216, 31, 68);
    cairo_fill(cr);
    grey(cr, 0.03);
    cairo_rectangle(cr, 192, 218, 27, 66);
    cairo_fill(cr);
    grey(cr, 0.06);
    cairo_rectangle(cr, 195, 222, 21, 22);
    cairo_rectangle(cr, 195, 249, 21, 30);
    cairo_fill(cr);
    // Posts, each leaning a little, darker on the side away from the glow
    // and lit along the side toward it, less so toward the ground.
    cairo_pattern_t* post = texture([](double x, double y) {
        return trim(x, y, (0.16 + 0.5 * glowLight(x, y)) * (1.1 - 0.4 * smoothstep(208, 284, y)), 121);
    });
    for (double px : {137.0, 172.0, 238.0, 272.0}) {
        const double lean = 0.8 * (hash01(int(px), 0, 122) - 0.5);
        polygon(cr, {{px + lean, 208}, {px + 3.5 + lean, 208}, {px + 3.5, 284}, {px, 284}});
        fill(cr, post);
        grey(cr, 0, 0.35);
        polygon(cr, {{px + lean, 208}, {px + 1.2 + lean, 208}, {px + 1.2, 284}, {px, 284}});
        cairo_fill(cr);
    }
    cairo_pattern_t* gablet = texture([](double x, double y) { return clapboard(x, y * 1.3, 0.30, 131); });
    polygon(cr, {{134, 204}, {205, 179}, {276, 204}});
    fill(cr, gablet);
    cairo_pattern_t* porchTrim = texture([](double x, double y) { return trim(x, y, 0.24 + 0.5 * glowLight(x, y), 141); });
    polygon(cr, {{129, 205}, {205, 176}, {281, 205}, {281, 208}, {205, 180}, {129, 208}});
    fill(cr, porchTrim);
    cairo_rectangle(cr, 131, 204, 149, 5);
    fill(cr, wood);
    // Floor boards and a step at the foot of the posts.
    cairo_pattern_t* floor = texture([](double x, double y) { return trim(x * 0.3, y * 3, 0.24, 151); });
    cairo_rectangle(cr, 129, 281, 153, 6);
    fill(cr, floor);

    for (cairo_pattern_t* p : {sideWall, gableWall, wood, roof, barge, pipe, belfry, louvres, posts, capRoof, capRoofLit,
                               post, gablet, porchTrim, floor})
        cairo_pattern_destroy(p);
}

}  // namespace scene
