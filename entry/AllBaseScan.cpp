#include "AllBaseScan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TextEncoding.h"

namespace orvex {

namespace {

// The case-folded character of every byte of a Windows-1251 text and of every character of the
// Cyrillic block (U+0400..U+04FF, two bytes in UTF-8), as QString::toCaseFolded gives it. 0 marks
// a character whose folding is not one UTF-16 unit (or a byte decoded otherwise in some files):
// a name holding one is decoded and folded whole.
struct TFoldTables {
    char16_t Cp1251[256];
    char16_t Cyrillic[256];

    TFoldTables() {
        QByteArray bytes(256, Qt::Uninitialized);
        QString cyrillic(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b) bytes[b] = char(b), cyrillic[b] = QChar(char16_t(0x0400 + b));
        Fill(Cp1251, DecodeWindows1251ByTable(bytes));
        Fill(Cyrillic, cyrillic);
        // 0x98 is unassigned: a file holding it is decoded by the codec, which may differ.
        Cp1251[0x98] = 0;
    }
    // Folds the 256 characters at once when each folds to one unit, else one by one.
    static void Fill(char16_t* table, const QString& chars) {
        const QString all = chars.toCaseFolded();
        for (int i = 0; i < 256; ++i) {
            const QString one = all.size() == 256 ? QString() : QString(chars[i]).toCaseFolded();
            const QChar f = all.size() == 256 ? all[i] : one.size() == 1 ? one[0] : QChar(0);
            table[i] = f.isSurrogate() ? 0 : f.unicode();
        }
    }
};

const TFoldTables& Folds() {
    static const TFoldTables tables;
    return tables;
}

// Bit i set where p[i] is CR or LF, for the n bytes from p; bits from n on are set as well.
uint64_t BreakBits(const char* p, qsizetype n) {
#if defined(__SSE2__)
    if (n >= 64) {
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        auto bits16 = [&](int i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            return uint64_t(unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
        };
        return bits16(0) | bits16(1) << 16 | bits16(2) << 32 | bits16(3) << 48;
    }
#endif
    uint64_t bits = 0;
    for (qsizetype i = 0; i < 64; ++i) bits |= uint64_t(i >= n || p[i] == '\r' || p[i] == '\n') << i;
    return bits;
}

// The first CR or LF in [p, end), else end.
const char* LineEnd(const char* p, const char* end) {
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

}  // namespace

TAllBaseScan::TAllBaseScan(const QByteArray& bytes) : Bytes(bytes) {
    Utf8 = IsValidUtf8(Bytes);
    if (Utf8 && Bytes.startsWith("\xEF\xBB\xBF")) Start = 3;
}

QString TAllBaseScan::Text() const { return DecodeLegacyText(Bytes); }

QString TAllBaseScan::Decode(const char* begin, const char* end) const {
    const QByteArray bytes = QByteArray::fromRawData(begin, end - begin);
    return Utf8 ? QString::fromUtf8(bytes) : DecodeWindows1251(bytes);
}

bool TAllBaseScan::NameMatches(const char* begin, const char* end, const QString& folded) const {
    const TFoldTables& folds = Folds();
    const char16_t* want = reinterpret_cast<const char16_t*>(folded.utf16());
    const qsizetype size = folded.size();
    qsizetype i = 0;
    for (const char* p = begin; p < end && *p != '='; ++i) {
        const auto b = static_cast<unsigned char>(*p);
        char16_t f;
        if (!Utf8) {
            f = folds.Cp1251[b];
            ++p;
        } else if (b < 0x80) {
            f = folds.Cp1251[b];  // ASCII: the same in both encodings
            ++p;
        } else if (b >= 0xD0 && b <= 0xD3) {
            // A valid file has the continuation byte.
            f = folds.Cyrillic[((b & 0x03) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F)];
            p += 2;
        } else {
            f = 0;
        }
        if (f == 0) {
            const char* eq = static_cast<const char*>(std::memchr(p, '=', LineEnd(p, end) - p));
            return eq && Decode(begin, eq).toCaseFolded() == folded;
        }
        if (i == size || f != want[i]) return false;
    }
    return i == size;
}

QStringList TAllBaseScan::LinesNamed(const QString& name) const {
    QStringList found;
    const QString folded = name.toCaseFolded();
    // A name holds no line end: the comparison of a name stops at the end of its line, since the
    // folded name differs from it there.
    if (folded.contains('\r') || folded.contains('\n')) return found;
    const TFoldTables& folds = Folds();
    // The bytes a line of that name can start with: most lines are passed over by their first
    // byte. A byte whose character is compared decoded may start any name.
    bool first[256];
    for (int b = 0; b < 256; ++b) {
        auto starts = [&](char16_t f) { return f == 0 || (!folded.isEmpty() && f == folded[0].unicode()); };
        if (!Utf8 || b < 0x80) {
            first[b] = starts(folds.Cp1251[b]);
        } else if (b >= 0xD0 && b <= 0xD3) {
            first[b] = false;
            for (int c = 0; c < 64; ++c) first[b] = first[b] || starts(folds.Cyrillic[((b & 0x03) << 6) | c]);
        } else {
            first[b] = true;
        }
    }
    first[static_cast<unsigned char>('=')] = false;  // no name

    const char* const data = Bytes.constData();
    const char* const end = data + Bytes.size();
    auto consider = [&](const char* p) {
        if (!NameMatches(p, end, folded)) return;
        const char* const lineEnd = LineEnd(p, end);
        const char* const eq = static_cast<const char*>(std::memchr(p, '=', lineEnd - p));
        if (eq && eq + 1 < lineEnd) found << Decode(p, lineEnd);
    };
    if (StartsKnown) {
        for (const uint32_t start : Starts)
            if (first[static_cast<unsigned char>(data[start])]) consider(data + start);
        return found;
    }
    // Line starts found 64 bytes at a time: a byte that is no line end after one that is. They
    // are kept (when offsets fit in 32 bits) so that the next look-up visits only them.
    const bool keep = Bytes.size() <= qsizetype(UINT32_MAX);
    if (keep) Starts.reserve(Bytes.size() / 32);
    uint64_t afterBreak = 1;  // the first byte starts a line
    for (const char* block = data + Start; block < end; block += 64) {
        const uint64_t breaks = BreakBits(block, end - block);
        for (uint64_t starts = (breaks << 1 | afterBreak) & ~breaks; starts; starts &= starts - 1) {
            const char* const p = block + std::countr_zero(starts);
            if (*p == '=') continue;  // no name
            if (keep) Starts.push_back(uint32_t(p - data));
            if (first[static_cast<unsigned char>(*p)]) consider(p);
        }
        afterBreak = breaks >> 63;
    }
    StartsKnown = keep;
    return found;
}

}  // namespace orvex
