#include "PngEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <vector>

namespace orvex {

namespace {

constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
constexpr unsigned char kFilterUp = 2;
constexpr unsigned char kColourRgb = 2;
constexpr unsigned char kColourRgba = 6;
// Compressed data per IDAT chunk: large enough that chunk overhead does not count.
constexpr std::size_t kChunkBytes = 64 * 1024;

void PutBigEndian(unsigned char* at, quint32 value) { qToBigEndian(value, at); }

// One chunk: length, type, data, and the CRC of type and data.
bool WriteChunk(QIODevice& out, const char (&type)[5], const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    PutBigEndian(head, quint32(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, uInt(size));
    unsigned char tail[4];
    PutBigEndian(tail, quint32(crc));
    return out.write(reinterpret_cast<const char*>(head), 8) == 8 &&
           (size == 0 || out.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size)) &&
           out.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

// Ends the zlib stream however the writing ends.
struct TDeflater {
    z_stream Z{};
    bool Open = false;
    ~TDeflater() {
        if (Open) deflateEnd(&Z);
    }
};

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

    TDeflater d;
    // Run-length matches use no hash table: memory level 6 keeps the unused table small, so
    // sliding the window costs a fifth less, and the files come out the same size.
    if (deflateInit2(&d.Z, Z_BEST_SPEED, Z_DEFLATED, 15, 6, Z_RLE) != Z_OK) return false;
    d.Open = true;
    const std::vector<QRgb> zeros(std::size_t(w), 0);
    std::vector<unsigned char> line(rowBytes + 1), chunk(kChunkBytes);
    line[0] = kFilterUp;
    d.Z.next_out = chunk.data();
    d.Z.avail_out = uInt(chunk.size());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        UpRow(row, y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : zeros.data(), w, alpha,
              line.data() + 1);
        d.Z.next_in = line.data();
        d.Z.avail_in = uInt(line.size());
        const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            const int rc = deflate(&d.Z, flush);
            if (rc == Z_STREAM_ERROR) return false;
            const bool full = d.Z.avail_out == 0;
            const bool done = rc == Z_STREAM_END;
            if (full || done) {
                if (!WriteChunk(Out, "IDAT", chunk.data(), chunk.size() - d.Z.avail_out)) return false;
                d.Z.next_out = chunk.data();
                d.Z.avail_out = uInt(chunk.size());
            }
            if (done || (flush == Z_NO_FLUSH && d.Z.avail_in == 0 && !full)) break;
        }
    }
    return WriteChunk(Out, "IEND", nullptr, 0);
}

}  // namespace orvex
