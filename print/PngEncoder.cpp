#include "PngEncoder.h"

#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace orvex {

namespace {

constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
constexpr unsigned char kFilterUp = 2;
constexpr unsigned char kColourRgb = 2;
constexpr unsigned char kColourRgba = 6;
// Compressed data per IDAT chunk: large enough that chunk overhead does not count.
constexpr std::size_t kChunkBytes = 64 * 1024;
// libdeflate's fastest level.
constexpr int kDeflateLevel = 1;

void PutBigEndian(unsigned char* at, quint32 value) { qToBigEndian(value, at); }

// One chunk: length, type, data, and the CRC of type and data.
bool WriteChunk(QIODevice& out, const char (&type)[5], const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    PutBigEndian(head, quint32(size));
    std::memcpy(head + 4, type, 4);
    quint32 crc = libdeflate_crc32(0, head + 4, 4);
    if (size > 0) crc = libdeflate_crc32(crc, data, size);
    unsigned char tail[4];
    PutBigEndian(tail, quint32(crc));
    return out.write(reinterpret_cast<const char*>(head), 8) == 8 &&
           (size == 0 || out.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size)) &&
           out.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

// A row of pixels as the PNG's bytes (R, G, B and, with alpha, A per pixel), each byte less the
// same byte of the row above (Above: zeros above the first row).
void UpRow(const QRgb* Row, const QRgb* Above, int Width, bool Alpha, unsigned char* Out) {
    if (Alpha) {
        for (int x = 0; x < Width; ++x, Out += 4) {
            Out[0] = uchar(qRed(Row[x]) - qRed(Above[x]));
            Out[1] = uchar(qGreen(Row[x]) - qGreen(Above[x]));
            Out[2] = uchar(qBlue(Row[x]) - qBlue(Above[x]));
            Out[3] = uchar(qAlpha(Row[x]) - qAlpha(Above[x]));
        }
    } else {
        for (int x = 0; x < Width; ++x, Out += 3) {
            Out[0] = uchar(qRed(Row[x]) - qRed(Above[x]));
            Out[1] = uchar(qGreen(Row[x]) - qGreen(Above[x]));
            Out[2] = uchar(qBlue(Row[x]) - qBlue(Above[x]));
        }
    }
}

}  // namespace

bool WritePng(const QImage& Image, QIODevice& Out) {
    if (Image.isNull()) return false;
    const bool alpha = Image.hasAlphaChannel();
    // No copy when the image is in that format already (the wheel's images are RGB32).
    const QImage image = Image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const std::size_t rowBytes = std::size_t(w) * (alpha ? 4 : 3);

    if (Out.write(kSignature, sizeof kSignature) != qint64(sizeof kSignature)) return false;
    unsigned char ihdr[13];
    PutBigEndian(ihdr, quint32(w));
    PutBigEndian(ihdr + 4, quint32(h));
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = alpha ? kColourRgba : kColourRgb;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, no interlace
    if (!WriteChunk(Out, "IHDR", ihdr, sizeof ihdr)) return false;
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        unsigned char phys[9];
        PutBigEndian(phys, quint32(image.dotsPerMeterX()));
        PutBigEndian(phys + 4, quint32(image.dotsPerMeterY()));
        phys[8] = 1;  // the unit is the metre
        if (!WriteChunk(Out, "pHYs", phys, sizeof phys)) return false;
    }

    // The filtered rows are compressed whole by libdeflate at its fastest level, which on these
    // pictures (flat areas, thin lines) is about twice as fast as zlib's run-length strategy
    // and gives files of about the same size.
    std::vector<unsigned char> filtered((rowBytes + 1) * std::size_t(h));
    const std::vector<QRgb> zeros(std::size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        unsigned char* line = filtered.data() + (rowBytes + 1) * std::size_t(y);
        line[0] = kFilterUp;
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        UpRow(row, y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : zeros.data(), w, alpha, line + 1);
    }
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor);
    if (!compressor) return false;
    // Room for the worst case, left untouched (not zero-filled) where the output does not reach.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filtered.size());
    const std::unique_ptr<unsigned char[]> packed(new unsigned char[bound]);
    const std::size_t packedSize =
        libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(), packed.get(), bound);
    if (packedSize == 0) return false;
    for (std::size_t at = 0; at < packedSize; at += kChunkBytes)
        if (!WriteChunk(Out, "IDAT", packed.get() + at, std::min(kChunkBytes, packedSize - at))) return false;
    return WriteChunk(Out, "IEND", nullptr, 0);
}

}  // namespace orvex
