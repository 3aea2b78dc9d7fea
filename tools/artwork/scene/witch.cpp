#include "scene/witch.h"

namespace scene {

void drawWitch(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 6 / 255.0, 4 / 255.0, 2 / 255.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // Broom handle, pointing the way she flies.
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, 153.8, 36.8);
    cairo_line_to(cr, 177, 33.6);
    cairo_stroke(cr);
    // Bristles, fanning out behind.
    cairo_move_to(cr, 176, 32.6);
    cairo_line_to(cr, 184, 30.2);
    cairo_line_to(cr, 190.5, 28.8);
    cairo_line_to(cr, 189, 33.5);
    cairo_line_to(cr, 190.5, 38.5);
    cairo_line_to(cr, 184, 37);
    cairo_line_to(cr, 176, 35);
    cairo_close_path(cr);
    cairo_fill(cr);

    // Body leaning forward, and the cloak streaming back in the wind.
    cairo_move_to(cr, 160.2, 30.5);
    cairo_line_to(cr, 164.5, 28.5);
    cairo_curve_to(cr, 170, 28.2, 176, 29.5, 183, 31.8);
    cairo_line_to(cr, 175, 33.2);
    cairo_line_to(cr, 171.5, 35.2);
    cairo_line_to(cr, 166, 36.2);
    cairo_line_to(cr, 161.5, 33.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Arm reaching forward to the handle.
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 163, 30.5);
    cairo_line_to(cr, 158.2, 35.6);
    cairo_stroke(cr);
    // Legs hanging below the broom.
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, 169.5, 35);
    cairo_line_to(cr, 166.5, 40.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 171, 35);
    cairo_line_to(cr, 170.5, 41.4);
    cairo_stroke(cr);

    // Head, hat brim and the pointed hat leaning back.
    cairo_arc(cr, 161.6, 28.3, 1.9, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 157.2, 26.9);
    cairo_line_to(cr, 166.4, 25.7);
    cairo_stroke(cr);
    cairo_move_to(cr, 159.4, 26.6);
    cairo_line_to(cr, 164.6, 26.0);
    cairo_line_to(cr, 166.8, 22.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace scene
