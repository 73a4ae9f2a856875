#include "AllBaseScan.h"

#include <QStringDecoder>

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

// The size of the blocks a file is read in.
constexpr qsizetype BlockSize = 64 * 1024;

}  // namespace

TAllBaseScan::TAllBaseScan(const QByteArray& bytes) { Index(bytes); }

TAllBaseScan::TAllBaseScan(std::unique_ptr<QFile> file) : File(std::move(file)) {
    FileSize = File->size();
    FileModified = File->fileTime(QFileDevice::FileModificationTime);
    Entries.reserve(size_t(FileSize / 64));
    Names.reserve(size_t(FileSize / 8));
    QByteArray block(BlockSize, Qt::Uninitialized);
    qsizetype have = 0;
    qint64 offset = 0;
    bool byteOrderMark = false;
    for (;;) {
        if (have == block.size()) block.resize(block.size() * 2);  // a line longer than a block
        const qint64 read = File->read(block.data() + have, block.size() - have);
        if (read > 0) {
            if (offset == 0 && have == 0) byteOrderMark = QByteArrayView(block.data(), read).startsWith("\xEF\xBB\xBF");
            have += read;
        }
        const qsizetype used = IndexLines(block.constData(), have, offset, read <= 0);
        if (read <= 0) break;
        std::memmove(block.data(), block.constData() + used, size_t(have - used));
        have -= used;
        offset += used;
    }
    FileSize = offset + have;
    Finish(byteOrderMark);
}

void TAllBaseScan::Index(const QByteArray& bytes) const {
    Bytes = bytes;
    Names.clear();
    Entries.clear();
    FirstNameStart = 0;
    Utf8 = true;
    IndexLines(Bytes.constData(), Bytes.size(), 0, true);
    Finish(Bytes.startsWith("\xEF\xBB\xBF"));
}

qsizetype TAllBaseScan::IndexLines(const char* data, qsizetype size, qint64 offset, bool last) const {
    // Lines without a name and lines with nothing after "=" are no entries.
    auto add = [&](qsizetype begin, qsizetype end) {
        if (end - begin < 2 || data[begin] == '=') return;
        const char* eq = static_cast<const char*>(std::memchr(data + begin, '=', size_t(end - begin)));
        if (!eq || eq + 1 == data + end) return;
        Names.append(data + begin, size_t(eq - (data + begin)));
        Entries.push_back({uint32_t(offset + begin), uint32_t(Names.size())});
    };
    qsizetype lineStart = 0;
    for (qsizetype block = 0; block < size; block += 64) {
        for (uint64_t breaks = BreakBits(data + block, size - block); breaks; breaks &= breaks - 1) {
            const qsizetype at = block + std::countr_zero(breaks);
            if (at >= size) break;
            add(lineStart, at);
            lineStart = at + 1;
        }
    }
    if (last && lineStart < size) {
        add(lineStart, size);
        lineStart = size;
    }
    // The file is UTF-8 when every line is: a line end is never part of a UTF-8 sequence.
    if (Utf8) Utf8 = QByteArrayView(data, lineStart).isValidUtf8();
    return lineStart;
}

void TAllBaseScan::Finish(bool byteOrderMark) const {
    // A UTF-8 file's byte-order mark is no part of the first name; a name of only the mark is
    // none. The file decoded whole loses a second mark right behind the first as well, so the
    // first name does too.
    if (!Utf8 || !byteOrderMark || Entries.empty() || Entries.front().Line != 0) return;
    uint32_t skip = 3;
    if (Entries.front().NameEnd >= 6 && std::memcmp(Names.data() + 3, "\xEF\xBB\xBF", 3) == 0) skip = 6;
    FirstNameStart = skip;
    Entries.front().Line = skip;
    if (Entries.front().NameEnd == skip) Entries.erase(Entries.begin());
}

void TAllBaseScan::Refresh() const {
    if (File && (File->size() != FileSize || File->fileTime(QFileDevice::FileModificationTime) != FileModified))
        Reload();
}

void TAllBaseScan::Reload() const {
    File->seek(0);
    const QByteArray bytes = File->readAll();
    File.reset();
    Index(bytes);
    ++Reloads;
}

QString TAllBaseScan::Text() const {
    if (!File) return DecodeLegacyText(Bytes);
    File->seek(0);
    return DecodeLegacyText(File->readAll());
}

QByteArray TAllBaseScan::LineBytes(size_t entry) const {
    const qint64 begin = Entries[entry].Line;
    const qint64 limit = entry + 1 < Entries.size() ? qint64(Entries[entry + 1].Line) : File ? FileSize : Bytes.size();
    QByteArray bytes;
    if (File) {
        if (File->seek(begin)) bytes = File->read(limit - begin);
    } else {
        bytes = Bytes.mid(begin, limit - begin);
    }
    bytes.truncate(LineEnd(bytes.constData(), bytes.constData() + bytes.size()) - bytes.constData());
    return bytes;
}

QString TAllBaseScan::Decode(const QByteArray& bytes) const {
    if (!Utf8) return DecodeWindows1251(bytes);
    // A byte-order mark inside the file is a character of its line, as when the file is decoded
    // whole; QString::fromUtf8 would drop one at the start of the line.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

bool TAllBaseScan::NameMatches(const char* begin, const char* end, const QString& folded) const {
    const TFoldTables& folds = Folds();
    const char16_t* want = reinterpret_cast<const char16_t*>(folded.utf16());
    const qsizetype size = folded.size();
    qsizetype i = 0;
    for (const char* p = begin; p < end; ++i) {
        const auto b = static_cast<unsigned char>(*p);
        char16_t f;
        if (!Utf8 || b < 0x80) {
            f = folds.Cp1251[b];  // ASCII: the same in both encodings
            ++p;
        } else if (b >= 0xD0 && b <= 0xD3 && p + 1 < end) {
            f = folds.Cyrillic[((b & 0x03) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F)];
            p += 2;
        } else {
            f = 0;
        }
        if (f == 0) return Decode(QByteArray::fromRawData(begin, end - begin)).toCaseFolded() == folded;
        if (i == size || f != want[i]) return false;
    }
    return i == size;
}

QStringList TAllBaseScan::LinesNamed(const QString& name) const {
    QStringList found;
    const QString folded = name.toCaseFolded();
    // A name holds no line end.
    if (folded.contains('\r') || folded.contains('\n')) return found;
    Refresh();
    const TFoldTables& folds = Folds();
    // The bytes a name that folds to folded can start with: most names are passed over by their
    // first byte. A byte whose character is compared decoded may start any name.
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
    const char* const names = Names.data();
    for (size_t i = 0; i < Entries.size(); ++i) {
        const char* const begin = names + (i == 0 ? FirstNameStart : Entries[i - 1].NameEnd);
        const char* const end = names + Entries[i].NameEnd;
        if (!first[static_cast<unsigned char>(*begin)] || !NameMatches(begin, end, folded)) continue;
        const QByteArray line = LineBytes(i);
        // The line read again is the one indexed, unless the file was changed meanwhile.
        if (File && !(line.startsWith(QByteArrayView(begin, end - begin)) && line.size() > end - begin + 1 &&
                      line.at(qsizetype(end - begin)) == '=')) {
            Reload();
            return LinesNamed(name);
        }
        found << Decode(line);
    }
    return found;
}

}  // namespace orvex
