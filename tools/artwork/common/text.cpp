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

// The font folders of fonts-dejavu-core/-extra, fonts-noto-core and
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
PangoContext* newContext(bool arabic) {
    PangoContext* ctx = pango_font_map_create_context(sharedFontMap());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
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

// Every run must come from the requested family: a missing glyph or a silent
// fallback to another face would change the lettering unnoticed.
void checkFonts(PangoLayout* layout, const TextStyle& style, const std::string& utf8) {
    if (pango_layout_get_unknown_glyphs_count(layout) > 0)
        throw std::runtime_error("no glyph in " + style.family + " for some of: " + utf8);
    for (GSList* l = pango_layout_get_line_readonly(layout, 0)->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        const std::string family = pango_font_description_get_family(used);
        pango_font_description_free(used);
        if (family != style.family)
            throw std::runtime_error("font " + style.family + " unavailable (got " + family +
                                     ") for: " + utf8);
    }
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
    PangoContext* context = newContext(hasArabicScript(utf8));
    layout_ = pango_layout_new(context);
    g_object_unref(context);  // the layout holds it
    pango_layout_set_auto_dir(layout_, FALSE);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family.c_str());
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

    // Rasterise once on a scratch mask to find the inked pixels.
    PangoRectangle inkRect, logicalRect;
    pango_layout_get_pixel_extents(layout_, &inkRect, &logicalRect);
    const int margin = 4;
    const int ox = margin - std::min(0, inkRect.x);
    const int oy = margin - std::min(0, inkRect.y);
    const int w = ox + std::max(inkRect.x + inkRect.width, logicalRect.width) + margin;
    const int h = oy + std::max(inkRect.y + inkRect.height, logicalRect.height) + margin;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(mask);
    drawAtOrigin(cr, ox, oy, 1, 1, 1, 1);
    cairo_destroy(cr);
    ink_ = maskInkBox(mask, ox, oy, 32);
    cairo_surface_destroy(mask);
}

TextLine::~TextLine() { g_object_unref(layout_); }

void TextLine::drawAtOrigin(cairo_t* cr, double x, double y, double r, double g, double b,
                            double alpha) const {
    cairo_save(cr);
    cairo_set_source_rgba(cr, r, g, b, alpha);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

void TextLine::drawAt(cairo_t* cr, int left, int top, double r, double g, double b, double alpha) const {
    drawAtOrigin(cr, left - ink_.left, top - ink_.top, r, g, b, alpha);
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

    // Widen the spaces: bisect in 1/64 px for the widest ink not beyond `width`.
    double lo = 0, hi = width;
    for (int i = 0; i < 20; ++i) {
        style.wordSpacing = (lo + hi) / 2;
        if (TextLine(utf8, style).inkBox().width() <= width)
            lo = style.wordSpacing;
        else
            hi = style.wordSpacing;
    }
    style.wordSpacing = std::floor(lo * 64) / 64;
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
