#include "scene/witch.h"

namespace scene {

void drawWitch(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.01, 0.01, 0.01);  // near black on the photograph's grey layer
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Broom handle, pointing the way she flies. Every stroke is thick enough
    // to keep a black core through the photograph's softness.
    cairo_set_line_width(cr, 3.0);
    cairo_move_to(cr, 153.8, 39.6);
    cairo_line_to(cr, 179, 36.4);
    cairo_stroke(cr);
    // Bristles, fanning out behind and bound where they meet the handle.
    cairo_move_to(cr, 178, 35.2);
    cairo_curve_to(cr, 183, 33.6, 187, 32.2, 191.4, 31.2);
    cairo_line_to(cr, 189.4, 35.6);
    cairo_line_to(cr, 191.2, 40.6);
    cairo_curve_to(cr, 186, 39.6, 182, 38.8, 178, 38.2);
    cairo_close_path(cr);
    cairo_fill(cr);

    // Seated body leaning into the wind, her cape streaming back.
    cairo_move_to(cr, 165.4, 30.2);
    cairo_line_to(cr, 168.6, 29.8);
    cairo_line_to(cr, 173.2, 37.6);
    cairo_line_to(cr, 166.4, 38.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 167.4, 30.2);
    cairo_curve_to(cr, 172, 30.4, 176, 31.6, 181.6, 30.6);
    cairo_curve_to(cr, 178, 33.4, 175, 34.6, 172.4, 35.8);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Arms reaching forward to the handle.
    cairo_set_line_width(cr, 2.4);
    cairo_move_to(cr, 166.2, 31.6);
    cairo_line_to(cr, 160.4, 37.6);
    cairo_stroke(cr);
    // A leg hanging below the broom, with a pointed boot.
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, 170.4, 38);
    cairo_line_to(cr, 168.6, 41.4);
    cairo_line_to(cr, 166.4, 41.6);
    cairo_stroke(cr);

    // Head, hat brim and the tall pointed hat bent back.
    cairo_arc(cr, 165.8, 28.4, 2.2, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, 161.2, 27.4);
    cairo_line_to(cr, 170.6, 26.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 163.4, 26.9);
    cairo_line_to(cr, 168.6, 26.3);
    cairo_curve_to(cr, 168.6, 24.6, 169.6, 23.2, 172.2, 22.2);
    cairo_curve_to(cr, 168.6, 22.6, 165.6, 23.8, 163.4, 26.9);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace scene
