#pragma once
#include <QByteArray>
#include <QImage>

namespace qt_platform {

// Reads an uncompressed 24-bit BMP into an image in the format that the
// screens paint without converting: 32-bit RGB. A null image for anything
// else, or for a file that is cut short; std::bad_alloc when there is no
// memory for the image.
QImage pictureFromBmp(const QByteArray& bytes);

}  // namespace qt_platform
