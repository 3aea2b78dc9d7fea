// The photograph is painted as a grey luminance image first (sky per pixel,
// the schoolhouse as cairo shapes filled with procedural textures), then
// faded, grained and toned sepia in one last pass, which keeps every colour
// of it within browns and ochres.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

#include "scene/noise.h"
#include "scene/parts.h"

namespace scene {
namespace {

constexpr int kPhotoRight = kParchmentLeft + 10;  // the parchment covers the rest
constexpr double kHorizon = 205;

double sq(double v) { return v * v; }

using Shader = std::function<double(double x, double y)>;

// A canvas-sized grey texture whose pixel at scene (x, y) is shader(x, y).
cairo_pattern_t* texture(const Shader& shader) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < kHeight; ++j) {
        auto* row = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = 0; i < kPhotoRight; ++i) {
            const uint32_t g = uint32_t(std::lround(255 * clamp01(shader(i, j + kTop))));
            row[i] = (g << 16) | (g << 8) | g;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    cairo_surface_destroy(s);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, 0, -kTop);
    cairo_pattern_set_matrix(p, &m);
    return p;
}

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

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Stormy sky, lit from behind: thin cloud lets the light through, thick cloud
// stays dark, and the cloud edges between them catch a dull rim.
double sky(double x, double y) {
    const double wx = fbm(x / 80, y / 45, 3, 11) - 0.5;
    const double wy = fbm(x / 80 + 7.3, y / 45 + 1.9, 3, 12) - 0.5;
    const double c = fbm((x + 70 * wx) / 62, (y + 40 * wy) / 26, 6, 13);
    const double density = smoothstep(0.36, 0.66, c);
    const double rim = smoothstep(0.40, 0.52, c) * (1 - smoothstep(0.52, 0.66, c));
    const double band = std::exp(-sq((y - 46) / 24)) * (0.30 + 0.70 * smoothstep(40, 290, x));
    const double low = std::exp(-sq((y - kHorizon + 8) / 16)) * (0.45 + 0.55 * smoothstep(120, 300, x));
    // Between the band and the horizon the sky is dim but still cloudy.
    const double middle = 0.16 * smoothstep(60, 120, y) * smoothstep(kHorizon, 150, y) * (0.4 + 0.6 * smoothstep(80, 300, x));
    const double light = 0.95 * band + 0.60 * low + middle + 0.08;
    // Thick cloud keeps a little texture of its own: billows and torn wisps.
    const double billows = fbm(x / 14, y / 7, 4, 14);
    const double wisps = fbm((x + 30 * wx) / 30, y / 4, 4, 15);
    return 0.03 + light * (0.70 * (1 - density) + 0.50 * rim + 0.08 + 0.22 * density * (billows - 0.3)) +
           0.05 * light * (wisps - 0.5) + 0.02 * (billows - 0.5);
}

// A dark, nearly flat plain below the horizon, with faint furrows of grass.
double plain(double x, double y) {
    const double depth = (y - kHorizon) / 80;
    const double tufts = fbm(x / 6, y / 1.5, 3, 21);
    return 0.07 + 0.05 * std::exp(-depth * 6) + 0.05 * (tufts - 0.5) - 0.03 * clamp01(depth);
}

// Overlapping clapboards: a shadow under each board's lap, the board catching
// more light toward its lower edge, grain along it, rain streaks down it and
// patches where the paint has gone.
double clapboard(double x, double y, double level, uint32_t seed) {
    const double boardHeight = 5.2;
    const double b = std::floor(y / boardHeight);
    const double t = y / boardHeight - b;
    const double profile = t < 0.24 ? 0.42 : 0.78 + 0.4 * (t - 0.24) / 0.76;
    const double board = 0.8 + 0.4 * hash01(int(b), 3, seed);
    const double grain = 0.82 + 0.36 * valueNoise(x / 11, y * 0.8, seed + 1);
    const double streaks = 0.65 + 0.6 * fbm(x / 3.5, y / 34, 4, seed + 2);
    const double bare = smoothstep(0.58, 0.68, fbm(x / 13, y / 8, 4, seed + 3));
    const double split = hash01(int(std::floor(x / 2)), int(b), seed + 4) > 0.985 ? 0.45 : 1;
    return level * profile * board * grain * streaks * (1 + 0.45 * bare) * split;
}

// Rows of worn wooden shingles, staggered, with moss and gaps.
double shingles(double x, double y, double level, uint32_t seed) {
    const double rowHeight = 4.3;
    // Rows that sag and wander a little, shingles of uneven width.
    const double wy = y + 1.2 * (valueNoise(x / 7, y / 9, seed + 2) - 0.5);
    const double r = std::floor(wy / rowHeight);
    const double t = wy / rowHeight - r;
    const double u = (x + hash01(int(r), 0, seed + 3) * 9) / (5.5 + 2 * hash01(int(r), 1, seed + 3));
    const double c = std::floor(u);
    const double s = u - c;
    const double shingle = 0.8 + 0.35 * hash01(int(c), int(r), seed);
    const double gap = s < 0.1 ? 0.75 : 1;
    const double streaks = 0.8 + 0.4 * fbm(x / 2.5, y / 20, 3, seed + 4);
    const double butt = t > 0.8 ? 0.6 : 0.85 + 0.2 * t;
    const double moss = 0.7 + 0.6 * fbm(x / 10, y / 6, 4, seed + 1);
    return level * shingle * gap * butt * moss * streaks;
}

// Posts, trim and bargeboards: rough, weathered wood lit faintly.
double trim(double x, double y, double level, uint32_t seed) {
    return level * (0.7 + 0.6 * fbm(x / 2.5, y / 9, 3, seed));
}

void drawSky(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < kHeight; ++j) {
        const double y = j + kTop;
        auto* row = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = 0; i < kPhotoRight; ++i) {
            // The horizon is flat: a slight softening over one pixel only.
            const double skyWeight = smoothstep(kHorizon + 0.5, kHorizon - 0.5, y);
            const double v = skyWeight * sky(i, y) + (1 - skyWeight) * plain(i, y);
            const uint32_t g = uint32_t(std::lround(255 * clamp01(v)));
            row[i] = (g << 16) | (g << 8) | g;
        }
    }
    cairo_surface_mark_dirty(s);
}

// A window of many small panes: frame, muntins and each pane's own glass.
void drawWindow(cairo_t* cr, double x0, double y0, double x1, double y1, bool lit, uint32_t seed) {
    const int columns = 3, rows = 4;
    grey(cr, 0.10);
    cairo_rectangle(cr, x0 - 1.5, y0 - 1.5, x1 - x0 + 3, y1 - y0 + 3);
    cairo_fill(cr);
    cairo_pattern_t* glass = texture([&](double x, double y) {
        const double n = fbm(x / 3, y / 3, 3, seed);
        if (!lit) return 0.05 + 0.08 * n + 0.05 * smoothstep(y1, y0, y);
        const double centre = 1 - 0.5 * std::hypot((x - (x0 + x1) / 2) / (x1 - x0), (y - (y0 + y1) / 2) / (y1 - y0));
        return 0.42 + 0.22 * centre + 0.10 * (n - 0.5);
    });
    const double pw = (x1 - x0) / columns, ph = (y1 - y0) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            cairo_rectangle(cr, x0 + c * pw + 0.7, y0 + r * ph + 0.7, pw - 1.4, ph - 1.4);
            fill(cr, glass);
        }
    cairo_pattern_destroy(glass);
    // The sill, catching a little light.
    grey(cr, lit ? 0.30 : 0.16);
    cairo_rectangle(cr, x0 - 3, y1 + 1.5, x1 - x0 + 6, 2);
    cairo_fill(cr);
}

void drawSchoolhouse(cairo_t* cr) {
    // Long side wall at the left, seen slantwise; the gable end faces right.
    cairo_pattern_t* sideWall = texture([](double x, double y) {
        // In shadow, darkest at its far end and toward the ground.
        const double light = (0.55 + 0.55 * smoothstep(35, 150, x)) * (1.1 - 0.45 * smoothstep(180, 290, y));
        return clapboard(x, y + x * 0.02, 0.20 * light, 31);
    });
    polygon(cr, {{35, 167}, {151, 165}, {151, 300}, {35, 300}});
    fill(cr, sideWall);

    // Warm light from the lit window spills over the boards around it.
    cairo_save(cr);
    polygon(cr, {{35, 167}, {151, 165}, {151, 300}, {35, 300}});
    cairo_clip(cr);
    cairo_pattern_t* spill = cairo_pattern_create_radial(83, 229, 8, 83, 229, 48);
    cairo_pattern_add_color_stop_rgba(spill, 0, 0.16, 0.16, 0.16, 1);
    cairo_pattern_add_color_stop_rgba(spill, 1, 0, 0, 0, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source(cr, spill);
    cairo_paint(cr);
    cairo_pattern_destroy(spill);
    cairo_restore(cr);

    cairo_pattern_t* gableWall = texture([](double x, double y) {
        // Facing the glow of the sky: lighter high up and toward the right.
        const double light = (0.75 + 0.35 * smoothstep(150, 262, x)) * (1.2 - 0.55 * smoothstep(120, 290, y));
        return clapboard(x, y, 0.28 * light, 41);
    });
    polygon(cr, {{151, 165}, {206, 93}, {262, 165}, {262, 300}, {151, 300}});
    fill(cr, gableWall);

    // Corner boards.
    cairo_pattern_t* wood = texture([](double x, double y) { return trim(x, y, 0.26, 51); });
    cairo_rectangle(cr, 149, 165, 4, 135);
    fill(cr, wood);
    cairo_rectangle(cr, 259, 165, 4, 135);
    fill(cr, wood);
    cairo_rectangle(cr, 35, 167, 3, 133);
    fill(cr, wood);

    // The steep roof over the side wall, and its bargeboards along the gable.
    cairo_pattern_t* roof = texture([](double x, double y) {
        return shingles(x, y, 0.17 * (0.75 + 0.45 * smoothstep(170, 90, y)), 61);
    });
    polygon(cr, {{90, 88}, {206, 88}, {151, 171}, {30, 172}});
    fill(cr, roof);
    cairo_pattern_t* barge = texture([](double x, double y) { return trim(x, y, 0.34, 71); });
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
    // them and a little pyramid roof; the sky shows through.
    cairo_pattern_t* belfry = texture([](double x, double y) { return trim(x, y, 0.24, 101); });
    polygon(cr, {{156, 80}, {190, 80}, {190, 95}, {156, 95}});
    fill(cr, belfry);
    cairo_pattern_t* louvres = texture([](double x, double y) {
        return (std::fmod(y, 3.0) < 1.2 ? 0.08 : 0.22) * (0.8 + 0.4 * fbm(x / 3, y / 3, 2, 102));
    });
    polygon(cr, {{159, 83}, {187, 83}, {187, 93}, {159, 93}});
    fill(cr, louvres);
    for (double px : {157.0, 164.0, 181.0, 187.0}) {
        cairo_rectangle(cr, px, 66, 2.5, 15);
        fill(cr, belfry);
    }
    grey(cr, 0.06);
    cairo_move_to(cr, 168, 78);
    cairo_curve_to(cr, 168, 71, 170, 70, 172.5, 70);
    cairo_curve_to(cr, 175, 70, 177, 71, 177, 78);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_t* capRoof = texture([](double x, double y) { return shingles(x * 1.6, y * 1.6, 0.20, 111); });
    polygon(cr, {{152, 68}, {173, 55}, {176, 69}});
    fill(cr, capRoof);
    cairo_pattern_t* capRoofLit = texture([](double x, double y) { return shingles(x * 1.6, y * 1.6, 0.32, 112); });
    polygon(cr, {{176, 69}, {173, 55}, {194, 68}});
    fill(cr, capRoofLit);
    grey(cr, 0.38, 0.8);
    line(cr, 173, 55.5, 193.5, 68, 0.8);

    // The porch before the gable: its own small pitched roof on four posts,
    // deep shadow beneath, a dark door behind.
    cairo_save(cr);
    cairo_rectangle(cr, 133, 204, 146, 80);
    cairo_clip(cr);
    grey(cr, 0, 0.55);
    cairo_paint(cr);
    cairo_restore(cr);
    grey(cr, 0.03);
    cairo_rectangle(cr, 192, 218, 27, 66);
    cairo_fill(cr);
    cairo_pattern_t* post = texture([](double x, double y) { return trim(x, y, 0.30, 121); });
    for (double px : {137.0, 172.0, 238.0, 272.0}) {
        cairo_rectangle(cr, px, 208, 3.5, 76);
        fill(cr, post);
    }
    cairo_pattern_t* gablet = texture([](double x, double y) { return clapboard(x, y * 1.3, 0.30, 131); });
    polygon(cr, {{134, 204}, {205, 179}, {276, 204}});
    fill(cr, gablet);
    cairo_pattern_t* porchTrim = texture([](double x, double y) { return trim(x, y, 0.38, 141); });
    polygon(cr, {{129, 205}, {205, 176}, {281, 205}, {281, 208}, {205, 180}, {129, 208}});
    fill(cr, porchTrim);
    cairo_rectangle(cr, 131, 204, 149, 5);
    fill(cr, wood);
    // Floor boards and a step at the foot of the posts.
    cairo_pattern_t* floor = texture([](double x, double y) { return trim(x * 0.3, y * 3, 0.24, 151); });
    cairo_rectangle(cr, 129, 281, 153, 6);
    fill(cr, floor);

    for (cairo_pattern_t* p : {sideWall, gableWall, wood, roof, barge, pipe, belfry, louvres, capRoof, capRoofLit,
                               post, gablet, porchTrim, floor})
        cairo_pattern_destroy(p);
}

struct Rgb {
    double r, g, b;
};

// Sepia toning: a ramp from black through dark brown to ochre. Green stays
// below three quarters of red throughout, which keeps it apart from the paper.
Rgb sepia(double l) {
    static const struct {
        double at;
        Rgb c;
    } ramp[] = {{0.00, {0, 0, 0}},         {0.10, {27, 19, 8}},     {0.25, {70, 50, 23}},
                {0.45, {128, 92, 43}},     {0.65, {180, 131, 62}},  {0.85, {216, 159, 84}},
                {1.00, {236, 175, 105}}};
    l = clamp01(l);
    for (size_t k = 1; k < sizeof ramp / sizeof ramp[0]; ++k) {
        if (l <= ramp[k].at) {
            const double t = (l - ramp[k - 1].at) / (ramp[k].at - ramp[k - 1].at);
            const Rgb& a = ramp[k - 1].c;
            const Rgb& b = ramp[k].c;
            return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
        }
    }
    return ramp[6].c;
}

// The marks of an old print: specks of dust, light and dark, and one long
// faint scratch down the emulsion.
double dust(double x, double y) {
    const double speck = hash01(int(x), int(y), 211);
    double mark = speck > 0.9993 ? 0.22 : (speck < 0.0004 ? -0.12 : 0);
    const double wander = 3 * (fbm(0.5, y / 40, 3, 212) - 0.5);
    if (y > 10 && y < 270) mark += 0.05 * std::fmax(0, 1 - std::fabs(x - 236 - wander) / 0.7);
    return mark;
}

// Fades to black at the left and the top, adds film grain and tones sepia.
void develop(cairo_surface_t* grey, cairo_surface_t* out) {
    cairo_surface_flush(grey);
    cairo_surface_flush(out);
    const unsigned char* in = cairo_image_surface_get_data(grey);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    // An old lens is never quite sharp: a light blur takes the edge off
    // the drawn shapes.
    auto at = [&](int i, int j) {
        i = i < 0 ? 0 : (i >= kPhotoRight ? kPhotoRight - 1 : i);
        j = j < 0 ? 0 : (j >= kHeight ? kHeight - 1 : j);
        return double(reinterpret_cast<const uint32_t*>(in + j * stride)[i] & 0xff) / 255;
    };
    for (int j = 0; j < kHeight; ++j) {
        const double y = j + kTop;
        auto* dst = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = 0; i < kPhotoRight; ++i) {
            const double x = i;
            const double blurred = (4 * at(i, j) + 2 * (at(i - 1, j) + at(i + 1, j) + at(i, j - 1) + at(i, j + 1)) +
                                    at(i - 1, j - 1) + at(i + 1, j - 1) + at(i - 1, j + 1) + at(i + 1, j + 1)) / 16;
            double l = 0.35 * at(i, j) + 0.65 * blurred;
            const double fade = smoothstep(18, 100, x) * smoothstep(-26, 24, y) *
                                smoothstep(0.35, 1.1, std::hypot(x / 150, (y - kTop) / 120));
            const double grain = (hash01(i, j, 201) - 0.5) * 0.05 + (valueNoise(x / 1.7, y / 1.7, 202) - 0.5) * 0.05;
            l = l * fade + grain * (0.4 + l) + dust(x, y);
            const Rgb c = sepia(l);
            dst[i] = (uint32_t(std::lround(c.r)) << 16) | (uint32_t(std::lround(c.g)) << 8) | uint32_t(std::lround(c.b));
        }
    }
    cairo_surface_mark_dirty(out);
}

}  // namespace

void paintPhotograph(Canvas& canvas) {
    Canvas grey = newCanvas();
    drawSky(grey.surface);
    drawSchoolhouse(grey.cr);
    cairo_surface_flush(grey.surface);
    develop(grey.surface, canvas.surface);
    destroyCanvas(grey);
    cairo_surface_destroy(grey.surface);
}

}  // namespace scene
