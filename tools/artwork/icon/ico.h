#pragma once
// Writing the program icon as a Windows .ico file.
#include <cstdint>
#include <string>
#include <vector>

#include "icon/image.h"

namespace icon {

// Encodes a 256-colour palette image as an .ico file with that one image:
// ICONDIR, one ICONDIRENTRY, BITMAPINFOHEADER (height doubled for the mask),
// the 256-entry RGBQUAD table, the pixel indices bottom-up, and an all-zero
// AND mask so that every pixel is opaque.
std::vector<uint8_t> encodeIco(const IndexedImage& image);

// Writes the encoded icon; throws std::runtime_error when the file can't be written.
void writeIco(const IndexedImage& image, const std::string& path);

}  // namespace icon
