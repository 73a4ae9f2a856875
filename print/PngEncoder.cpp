#include "PngEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include "RunDeflate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

namespace orvex {

namespace {

constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
constexpr unsigned char kFilterUp = 2;
constexpr unsigned char kColourRgb = 2;
constexpr unsigned char kColourRgba = 6;
// Compressed data per IDAT chunk: large enough that chunk overhead does not count.
constexpr std::size_t kChunkBytes = 64 * 1024;

void PutBigEndian(unsigned char* at, quint32 value) { qToBigEndian(value, at); }

// Libraries that ran before (the drawing's) may leave the upper halves of the AVX registers in
// use. Until something clears them, every SSE instruction (the filter and encoder here, and
// whatever the caller computes next) waits on them on Intel processors: the whole picture
// command took about 8 % longer. Clearing them is one instruction.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void ClearUpperVectorHalves() { _mm256_zeroupper(); }
void ClearUpperVectorHalvesIfAny() {
    if (__builtin_cpu_supports("avx")) ClearUpperVectorHalves();
}
#else
void ClearUpperVectorHalvesIfAny() {}
#endif

// One chunk: length, type, data, and the CRC of type and data.
bool WriteChunk(QIODevice& out, const char (&type)[5], const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    PutBigEndian(head, quint32(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (size > 0) crc = crc32_z(crc, data, size);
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
        const auto pixel = [](QRgb row, QRgb above, unsigned char* out) {
            out[0] = uchar(qRed(row) - qRed(above));
            out[1] = uchar(qGreen(row) - qGreen(above));
            out[2] = uchar(qBlue(row) - qBlue(above));
        };
        // Most of a wheel's pixels equal the pixel above (background, bands): eight, four, then
        // two at a time are compared whole and give 24, 12 or 6 zero bytes.
        int x = 0;
#if defined(__SSE2__)
        const auto load = [](const QRgb* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        const auto four = [&](const QRgb* row, const QRgb* above, unsigned char* out) {
            const __m128i pixels = load(row), pixelsAbove = load(above);
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, pixelsAbove)) == 0xFFFF) {
                std::memset(out, 0, 12);
                return;
            }
            // The four differences at once (per byte, as a pixel's channels are), then each
            // pixel's red, green and blue.
            alignas(16) QRgb differ[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(differ), _mm_sub_epi8(pixels, pixelsAbove));
            for (int k = 0; k < 4; ++k, out += 3) {
                out[0] = uchar(qRed(differ[k]));
                out[1] = uchar(qGreen(differ[k]));
                out[2] = uchar(qBlue(differ[k]));
            }
        };
        for (; x + 7 < Width; x += 8, Out += 24) {
            const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(load(Row + x), load(Above + x)),
                                               _mm_cmpeq_epi8(load(Row + x + 4), load(Above + x + 4)));
            if (_mm_movemask_epi8(same) == 0xFFFF) {
                std::memset(Out, 0, 24);
                continue;
            }
            four(Row + x, Above + x, Out);
            four(Row + x + 4, Above + x + 4, Out + 12);
        }
        if (x + 3 < Width) {
            four(Row + x, Above + x, Out);
            x += 4;
            Out += 12;
        }
#endif
        for (; x + 1 < Width; x += 2, Out += 6) {
            std::uint64_t pair = 0, pairAbove = 0;
            std::memcpy(&pair, Row + x, sizeof pair);
            std::memcpy(&pairAbove, Above + x, sizeof pairAbove);
            if (pair == pairAbove) {
                std::memset(Out, 0, 6);
                continue;
            }
            pixel(Row[x], Above[x], Out);
            pixel(Row[x + 1], Above[x + 1], Out + 3);
        }
        for (; x < Width; ++x, Out += 3) pixel(Row[x], Above[x], Out);
    }
}

}  // namespace

bool WritePng(QImage Image, QIODevice& Out) {
    if (Image.isNull()) return false;
    ClearUpperVectorHalvesIfAny();
    const bool alpha = Image.hasAlphaChannel();
    // No copy when the image is in that format already (the wheel's images are RGB32).
    QImage image = Image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Image = QImage();  // the image's pixels are now held once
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

    // The filtered rows are compressed whole by the run encoder: they are mostly runs of zero
    // bytes, which it packs several times faster than a general encoder. An opaque picture's
    // filtered rows (3 bytes a pixel and the filter byte) fit in its own rows (4 bytes a pixel),
    // so they are made in place, from the last row up (each row is filtered against the row
    // above while that is still intact), and then moved together: no second picture-sized
    // buffer is touched. The picture is this function's own copy.
    const std::size_t lineBytes = rowBytes + 1, dataBytes = lineBytes * std::size_t(h);
    std::vector<unsigned char> separate;
    unsigned char* filtered = nullptr;
    const std::vector<QRgb> zeros(std::size_t(w), 0);
    if (!alpha && lineBytes <= std::size_t(image.bytesPerLine())) {
        uchar* bits = image.bits();
        const std::size_t stride = std::size_t(image.bytesPerLine());
        std::vector<QRgb> row(static_cast<std::size_t>(w));
        for (int y = h - 1; y >= 0; --y) {
            uchar* line = bits + stride * std::size_t(y);
            std::memcpy(row.data(), line, std::size_t(w) * sizeof(QRgb));
            const auto* above = y > 0 ? reinterpret_cast<const QRgb*>(line - stride) : zeros.data();
            line[0] = kFilterUp;
            UpRow(row.data(), above, w, false, line + 1);
        }
        for (int y = 1; y < h; ++y)
            std::memmove(bits + lineBytes * std::size_t(y), bits + stride * std::size_t(y), lineBytes);
        filtered = bits;
    } else {
        separate.resize(dataBytes);
        for (int y = 0; y < h; ++y) {
            unsigned char* line = separate.data() + lineBytes * std::size_t(y);
            line[0] = kFilterUp;
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            UpRow(row, y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : zeros.data(), w, alpha,
                  line + 1);
        }
        filtered = separate.data();
    }
    // Room for the worst case, left untouched (not zero-filled) where the output does not reach.
    const std::unique_ptr<unsigned char[]> packed(new unsigned char[ZlibRunsBound(dataBytes)]);
    const std::size_t packedSize = ZlibRuns(filtered, dataBytes, packed.get());
    for (std::size_t at = 0; at < packedSize; at += kChunkBytes)
        if (!WriteChunk(Out, "IDAT", packed.get() + at, std::min(kChunkBytes, packedSize - at))) return false;
    return WriteChunk(Out, "IEND", nullptr, 0);
}

}  // namespace orvex
