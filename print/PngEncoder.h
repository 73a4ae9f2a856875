// PNG files of the program's pictures. A wheel is flat colour, thin lines and small text: rows
// differ little from the row above, so every row is stored as that difference ("Up" filter),
// whose long runs of zero bytes a run-length deflate encoder packs quickly. Trying each filter
// per row, as general encoders do, costs several times more here and gives larger files.
#pragma once

#include <QIODevice>
#include <QImage>

namespace orvex {

// Writes Image to Out as a PNG file: 8-bit RGB, or RGBA when the image has an alpha channel,
// with the image's resolution (pHYs). The decoded pixels are the image's own. False when the
// image is null or the device refuses the data. The rows are filtered in the image's own
// memory: hand over an image no longer needed (std::move) to spare a copy.
bool WritePng(QImage Image, QIODevice& Out);

}  // namespace orvex
