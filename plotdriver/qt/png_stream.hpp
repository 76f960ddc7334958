#pragma once
// A region of a canvas image written as a PNG file row by row onto a
// stream: nothing of the size of the image is held besides the image
// itself. A region of no more than 256 colours (the canvas's drawing has a
// few) is written as a palette image, a byte a pixel; one of more colours
// (letters drawn smooth) as red, green and blue. Packed at zlib's fastest
// level.

#include <QImage>
#include <QRect>

#include <ostream>

namespace plotdriver::qt {

// False when the image is not of 32-bit pixels, the region is empty or not
// within it, or the stream fails.
[[nodiscard]] bool write_png(const QImage& image, const QRect& region, std::ostream& out);

}  // namespace plotdriver::qt
