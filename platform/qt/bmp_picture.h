#pragma once
#include <QByteArray>
#include <QImage>

namespace qtplatform {

// Reads an uncompressed 24-bit BMP into an image of the same 24-bit pixels
// (no 32-bit copy: the screens hold all five pictures until the end). A null
// image for anything else, or for a file that is cut short.
QImage pictureFromBmp(const QByteArray& bytes);

}  // namespace qtplatform
