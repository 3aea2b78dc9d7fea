/*
 * Builds the scene on one canvas, photograph first and parchment second, then copies windows out
 * of it. Each canvas context is shifted so that scene row kTop falls on surface row 0.
 */
#include "scene/scene.h"

#include <cstring>

#include "common/bitmap.h"
#include "scene/parts.h"
#include "scene/witch.h"

namespace scene {

Canvas newCanvas() {
    Canvas c;
    c.surface = artwork::newPicture(kWidth, kHeight);
    c.cr = cairo_create(c.surface);
    cairo_translate(c.cr, 0, -kTop);
    return c;
}

// Frees only the context; the surface stays with the caller, who must destroy it separately.
void destroyCanvas(Canvas& canvas) {
    cairo_destroy(canvas.cr);
    canvas.cr = nullptr;
}

cairo_surface_t* paintScene() {
    Canvas canvas = newCanvas();
    paintPhotograph(canvas);
    // Must come after the photograph, which runs ten columns past kParchmentLeft and is covered
    // here.
    paintParchment(canvas);
    destroyCanvas(canvas);
    return canvas.surface;
}

cairo_surface_t* withWitch(cairo_surface_t* scene) {
    // The witch is developed into a full copy, so `scene` itself is left unchanged.
    cairo_surface_t* copy = cutOut(scene, 0, kTop, kWidth, kHeight);
    // Her box, with room for the softening around her.
    retakePhotograph(copy, 146, 15, 198, 49, drawWitch);
    return copy;
}

cairo_surface_t* cutOut(cairo_surface_t* scene, int x, int y, int width, int height) {
    cairo_surface_flush(scene);
    cairo_surface_t* picture = artwork::newPicture(width, height);
    cairo_surface_flush(picture);
    const unsigned char* from = cairo_image_surface_get_data(scene);
    unsigned char* to = cairo_image_surface_get_data(picture);
    const int fromStride = cairo_image_surface_get_stride(scene), toStride = cairo_image_surface_get_stride(picture);
    for (int row = 0; row < height; ++row)
        std::memcpy(to + row * toStride, from + (y - kTop + row) * fromStride + x * 4, size_t(width) * 4);
    cairo_surface_mark_dirty(picture);
    return picture;
}

}  // namespace scene
