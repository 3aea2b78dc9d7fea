#include "common/text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

// The font folders of fonts-dejavu-core/-extra, fonts-noto-core/-ui-core and
// fonts-urw-base35. Only these are loaded, into a fontconfig set that reads no
// configuration files, so neither the machine's font setup nor its other fonts
// can change a picture.
const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/urw-base35",
};

PangoFontMap* sharedFontMap() {
    static PangoFontMap* fontMap = [] {
        FcConfig* config = FcConfigCreate();
        // File by file, in name order: adding whole folders would try to
        // write fontconfig caches.
        for (const char* folder : kFontFolders) {
            GDir* dir = g_dir_open(folder, 0, nullptr);
            if (!dir) continue;
            std::vector<std::string> names;
            while (const char* name = g_dir_read_name(dir)) names.emplace_back(name);
            g_dir_close(dir);
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                const std::string path = std::string(folder) + "/" + name;
                FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
            }
        }
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!map) throw std::runtime_error("pango has no FreeType font map");
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);
        return map;
    }();
    return fontMap;
}

// A context of its own for every line: a layout lays itself out again
// whenever its context changes, so lines must not share one.
PangoContext* newContext(bool arabic, cairo_hint_style_t hinting) {
    PangoContext* ctx = pango_font_map_create_context(sharedFontMap());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, hinting);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(ctx, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(ctx, 96);
    pango_context_set_round_glyph_positions(ctx, FALSE);
    pango_context_set_language(ctx, pango_language_from_string(arabic ? "fa" : "en"));
    pango_context_set_base_dir(ctx, arabic ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    return ctx;
}

bool hasArabicScript(const std::string& utf8) {
    for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    }
    return false;
}

int pangoUnits(double pixels) { return int(std::lround(pixels * PANGO_SCALE)); }

// Letter spacing on the runs between spaces, letter plus word spacing on each
// space. A space never joins, so spacing it leaves Arabic joining intact.
PangoAttrList* spacingAttributes(const std::string& utf8, const TextStyle& style) {
    PangoAttrList* list = pango_attr_list_new();
    auto add = [&](size_t start, size_t end, double pixels) {
        if (start >= end || pixels == 0) return;
        PangoAttribute* a = pango_attr_letter_spacing_new(pangoUnits(pixels));
        a->start_index = guint(start);
        a->end_index = guint(end);
        pango_attr_list_insert(list, a);
    };
    size_t runStart = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != ' ') continue;
        add(runStart, i, style.letterSpacing);
        add(i, i + 1, style.letterSpacing + style.wordSpacing);
        runStart = i + 1;
    }
    add(runStart, utf8.size(), style.letterSpacing);
    return list;
}

// Every run must come from the requested family or its fallback: a missing
// glyph or a silent fallback to another face would change the lettering
// unnoticed.
void checkFonts(PangoLayout* layout, const TextStyle& style, const std::string& utf8) {
    if (pango_layout_get_unknown_glyphs_count(layout) > 0)
        throw std::runtime_error("no glyph in " + style.family + " for some of: " + utf8);
    for (GSList* l = pango_layout_get_line_readonly(layout, 0)->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        const std::string family = pango_font_description_get_family(used);
        pango_font_description_free(used);
        if (family != style.family && (style.fallbackFamily.empty() || family != style.fallbackFamily))
            throw std::runtime_error("font " + style.family + " unavailable (got " + family +
                                     ") for: " + utf8);
    }
}

// One closed outline of a glyph, flattened to straight segments.
struct Contour {
    std::vector<cairo_path_data_t> data;  // its move, lines and close
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double area = 0;  // signed: holes turn the other way round
    double cx = 0, cy = 0;
};

std::vector<Contour> contoursOf(cairo_path_t* path) {
    std::vector<Contour> contours;
    std::vector<std::pair<double, double>> points;
    auto finish = [&] {
        if (contours.empty() || points.size() < 3) return;
        Contour& c = contours.back();
        double a = 0, sx = 0, sy = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto [x0, y0] = points[i];
            const auto [x1, y1] = points[(i + 1) % points.size()];
            const double cross = x0 * y1 - x1 * y0;
            a += cross;
            sx += (x0 + x1) * cross;
            sy += (y0 + y1) * cross;
        }
        c.area = a / 2;
        if (a != 0) c.cx = sx / (3 * a), c.cy = sy / (3 * a);
    };
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        if (d->header.type == CAIRO_PATH_MOVE_TO) {
            finish();
            contours.emplace_back();
            points.clear();
        }
        if (contours.empty()) continue;
        Contour& c = contours.back();
        c.data.insert(c.data.end(), d, d + d->header.length);
        if (d->header.type == CAIRO_PATH_MOVE_TO || d->header.type == CAIRO_PATH_LINE_TO) {
            const double x = d[1].point.x, y = d[1].point.y;
            points.emplace_back(x, y);
            c.left = std::min(c.left, x), c.right = std::max(c.right, x);
            c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
        }
    }
    finish();
    return contours;
}

void appendContour(cairo_t* cr, const Contour& c) {
    cairo_path_t path{CAIRO_STATUS_SUCCESS, const_cast<cairo_path_data_t*>(c.data.data()), int(c.data.size())};
    cairo_append_path(cr, &path);
}

}  // namespace

InkBox maskInkBox(cairo_surface_t* mask, int originX, int originY, int threshold) {
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    InkBox box{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (data[y * stride + x] >= threshold) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    if (box.right < 0) return InkBox{};
    return InkBox{box.left - originX, box.top - originY, box.right - originX, box.bottom - originY};
}

TextLine::TextLine(const std::string& utf8, const TextStyle& style) : style_(style) {
    PangoContext* context = newContext(hasArabicScript(utf8), style.hinting);
    layout_ = pango_layout_new(context);
    g_object_unref(context);  // the layout holds it
    pango_layout_set_auto_dir(layout_, FALSE);
    PangoFontDescription* font = pango_font_description_new();
    const std::string families = style.fallbackFamily.empty() ? style.family : style.family + "," + style.fallbackFamily;
    pango_font_description_set_family(font, families.c_str());
    pango_font_description_set_weight(font, style.weight);
    pango_font_description_set_style(font, style.slant);
    pango_font_description_set_absolute_size(font, style.pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    pango_layout_set_single_paragraph_mode(layout_, TRUE);
    pango_layout_set_text(layout_, utf8.c_str(), int(utf8.size()));
    PangoAttrList* attrs = spacingAttributes(utf8, style);
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
    checkFonts(layout_, style, utf8);

    // Rasterise once, in whole pixels, to find the inked pixels; drawAt
    // paints through this coverage.
    PangoRectangle inkRect, logicalRect;
    pango_layout_get_pixel_extents(layout_, &inkRect, &logicalRect);
    const int margin = 4 + int(std::ceil(style.embolden));
    coverageX_ = margin - int(std::floor(std::min(0, inkRect.x) * style.stretch));
    coverageY_ = margin - std::min(0, inkRect.y);
    const int w = coverageX_ + int(std::ceil(std::max(inkRect.x + inkRect.width, logicalRect.width) * style.stretch)) + margin;
    const int h = coverageY_ + std::max(inkRect.y + inkRect.height, logicalRect.height) + margin;
    coverage_ = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(coverage_);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (style.pixelDots)
        renderWithPixelDots(cr, coverageX_, coverageY_);
    else
        render(cr, coverageX_, coverageY_);
    cairo_destroy(cr);
    ink_ = maskInkBox(coverage_, coverageX_, coverageY_, 32);
}

TextLine::~TextLine() {
    cairo_surface_destroy(coverage_);
    g_object_unref(layout_);
}

// Starts at (x, y), the layout's origin, with the line stretched as the style
// says: the glyphs are drawn, or their outlines added to the path, from there.
void TextLine::placeOrigin(cairo_t* cr, double x, double y) const {
    cairo_translate(cr, x, y);
    cairo_scale(cr, style_.stretch, 1);
    cairo_move_to(cr, 0, 0);
}

// Fills the current path and the style's emboldening around it.
void TextLine::fillEmboldened(cairo_t* cr) const {
    cairo_set_line_width(cr, style_.embolden);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    if (style_.embolden > 0) cairo_stroke(cr);
    cairo_new_path(cr);
}

void TextLine::render(cairo_t* cr, double x, double y) const {
    cairo_save(cr);
    placeOrigin(cr, x, y);
    if (style_.embolden <= 0) {
        pango_cairo_show_layout(cr, layout_);
        cairo_restore(cr);
        return;
    }
    pango_cairo_layout_path(cr, layout_);
    cairo_restore(cr);  // the outline keeps the stretch, the added stroke does not
    fillEmboldened(cr);
}

// At about 11 px a dot of Arabic script is a blob about 1.5 px across, which
// grey antialiasing spreads over up to four light grey pixels, and the two or
// three dots of a letter run together: a reader sees dotless letters. So the
// dots (small round outlines) are taken out of the outline and set again in
// whole pixels: a lone dot or full stop as a solid 2 by 2 block, the dots of a
// group as single pixels one pixel apart, in rows as the face stacks them;
// each kept a pixel clear of the letters.
void TextLine::renderWithPixelDots(cairo_t* cr, double x, double y) const {
    cairo_save(cr);
    placeOrigin(cr, x, y);
    pango_cairo_layout_path(cr, layout_);
    cairo_restore(cr);
    cairo_path_t* path = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    std::vector<Contour> contours = contoursOf(path);
    cairo_path_destroy(path);

    // Outer outlines turn the way the largest one does; holes the other way.
    double largest = 0;
    for (const Contour& c : contours)
        if (std::fabs(c.area) > std::fabs(largest)) largest = c.area;
    const double em = style_.pixelSize;
    auto isDot = [&](const Contour& c) {
        const double w = c.right - c.left, h = c.bottom - c.top;
        return c.area * largest > 0 && w <= 0.3 * em && h <= 0.3 * em && std::max(w, h) <= 1.3 * std::min(w, h);
    };
    std::vector<const Contour*> dots;
    for (const Contour& c : contours)
        if (isDot(c))
            dots.push_back(&c);
        else
            appendContour(cr, c);
    fillEmboldened(cr);

    // Group the dots that stand closer than 2.6 px to each other.
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    auto at = [&](int px, int py) -> int {
        return px < 0 || py < 0 || px >= w || py >= h ? 0 : data[py * stride + px];
    };
    std::vector<int> group(dots.size());
    for (size_t i = 0; i < dots.size(); ++i) group[i] = int(i);
    for (size_t i = 0; i < dots.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (std::hypot(dots[i]->cx - dots[j]->cx, dots[i]->cy - dots[j]->cy) < 2.6) {
                const int from = group[i], to = group[j];
                for (int& g : group)
                    if (g == from) g = to;
            }

    // Pixels to ink, group by group.
    std::vector<std::pair<int, int>> pixels;
    for (size_t g = 0; g < dots.size(); ++g) {
        std::vector<const Contour*> members;
        for (size_t i = 0; i < dots.size(); ++i)
            if (group[i] == int(g)) members.push_back(dots[i]);
        if (members.empty()) continue;
        std::vector<std::pair<int, int>> mark;
        if (members.size() == 1) {
            const int left = int(std::lround(members[0]->cx - 1)), top = int(std::lround(members[0]->cy - 1));
            mark = {{left, top}, {left + 1, top}, {left, top + 1}, {left + 1, top + 1}};
        } else {
            // One row or two: split at the middle height when the dots stand
            // more than half a pixel apart in height.
            double top = 1e9, bottom = -1e9;
            for (const Contour* c : members) top = std::min(top, c->cy), bottom = std::max(bottom, c->cy);
            const bool twoRows = bottom - top > 0.5;
            std::vector<const Contour*> rows[2];
            for (const Contour* c : members) rows[twoRows && c->cy > (top + bottom) / 2].push_back(c);
            int rowY[2] = {0, 0};
            for (int r = 0; r < 2; ++r) {
                if (rows[r].empty()) continue;
                double cx = 0, cy = 0;
                for (const Contour* c : rows[r]) cx += c->cx, cy += c->cy;
                cx /= rows[r].size(), cy /= rows[r].size();
                rowY[r] = int(std::lround(cy - 0.5));
                if (r == 1 && !rows[0].empty()) rowY[1] = rowY[0] + 1;
                const int n = int(rows[r].size());
                const int first = int(std::lround(cx - 0.5 - (n - 1)));
                for (int k = 0; k < n; ++k) mark.emplace_back(first + 2 * k, rowY[r]);
            }
        }
        // Keep a pixel of paper between the mark and the letters, their faint
        // smoothed edges included (a fifth of full ink already reads as a
        // bridge): move it by a pixel or two, up or down first, as dots sit
        // above or below letters.
        auto touches = [&](int dx, int dy) {
            for (const auto& [px, py] : mark)
                for (int ny = py + dy - 1; ny <= py + dy + 1; ++ny)
                    for (int nx = px + dx - 1; nx <= px + dx + 1; ++nx)
                        if (at(nx, ny) >= 48) return true;
            return false;
        };
        static const int kMoves[][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1},
                                        {1, -1}, {-1, 1}, {1, 1}, {0, -2}, {0, 2}};
        int moveX = 0, moveY = 0;
        for (const auto& m : kMoves)
            if (!touches(m[0], m[1])) {
                moveX = m[0], moveY = m[1];
                break;
            }
        for (const auto& [px, py] : mark) pixels.emplace_back(px + moveX, py + moveY);
    }
    for (const auto& [px, py] : pixels)
        if (px >= 0 && py >= 0 && px < w && py < h) data[py * stride + px] = 255;
    cairo_surface_mark_dirty(target);
}

void TextLine::drawAtOrigin(cairo_t* cr, double x, double y, double r, double g, double b,
                            double alpha) const {
    cairo_save(cr);
    cairo_set_source_rgba(cr, r, g, b, alpha);
    render(cr, x, y);
    cairo_restore(cr);
}

void TextLine::drawAt(cairo_t* cr, int left, int top, double r, double g, double b, double alpha) const {
    cairo_save(cr);
    cairo_set_source_rgba(cr, r, g, b, alpha);
    cairo_mask_surface(cr, coverage_, left - coverageLeft(), top - coverageTop());
    cairo_restore(cr);
}

double TextLine::baseline() const { return pango_layout_get_baseline(layout_) / double(PANGO_SCALE); }

void TextLine::appendOutline(cairo_t* cr, double x, double y) const {
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout_);
}

InkBox TextLine::centredBox(int centre, int top) const {
    const int left = centre - (ink_.width() - 1) / 2;
    return InkBox{left, top, left + ink_.width() - 1, top + ink_.height() - 1};
}

void TextLine::drawCentred(cairo_t* cr, int centre, int top, double r, double g, double b,
                           double alpha) const {
    drawAt(cr, centredBox(centre, top).left, top, r, g, b, alpha);
}

TextStyle fitToWidth(const std::string& utf8, TextStyle style, int width, int maxHeight, double minSize,
                     double maxSize) {
    const double step = 1.0 / 8;
    style.wordSpacing = 0;
    bool found = false;
    for (double size = maxSize; size >= minSize - 1e-9; size -= step) {
        style.pixelSize = size;
        const InkBox ink = TextLine(utf8, style).inkBox();
        if (ink.width() <= width && ink.height() <= maxHeight) {
            found = true;
            break;
        }
    }
    if (!found) throw std::runtime_error("line does not fit in " + std::to_string(width) + " px: " + utf8);

    // Widen the spaces: bisect in steps of 1/64 px for the widest ink not
    // beyond `width`. A shifted word can move a dot set in whole pixels by a
    // row, so the height is held to `maxHeight` as well.
    auto fits = [&](int steps) {
        style.wordSpacing = steps / 64.0;
        const InkBox ink = TextLine(utf8, style).inkBox();
        return ink.width() <= width && ink.height() <= maxHeight;
    };
    int lo = 0, hi = width * 64;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    style.wordSpacing = lo / 64.0;
    return style;
}

TextStyle fitLetterSpacing(const std::string& utf8, TextStyle style, int width) {
    double lo = -style.pixelSize / 4, hi = style.pixelSize * 2;
    style.letterSpacing = lo;
    if (TextLine(utf8, style).inkBox().width() > width)
        throw std::runtime_error("line does not fit in " + std::to_string(width) + " px: " + utf8);
    for (int i = 0; i < 20; ++i) {
        style.letterSpacing = (lo + hi) / 2;
        if (TextLine(utf8, style).inkBox().width() <= width)
            lo = style.letterSpacing;
        else
            hi = style.letterSpacing;
    }
    style.letterSpacing = std::floor(lo * 64) / 64;
    return style;
}

}  // namespace artwork
