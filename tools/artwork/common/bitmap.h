#pragma once
// Writing the pictures: every picture of the program is an uncompressed
// 24-bit BMP, drawn on a cairo image surface.
#include <cairo.h>
#include <string>

namespace artwork {

// Creates an opaque RGB image surface of the given size, filled with black.
cairo_surface_t* newPicture(int width, int height);

// Writes the surface as an uncompressed bottom-up 24-bit BMP with a
// BITMAPINFOHEADER, no colour table and 96 dots per inch. The alpha channel,
// if any, is ignored. Throws std::runtime_error when the file can't be written.
void writeBmp24(cairo_surface_t* surface, const std::string& path);

}  // namespace artwork
