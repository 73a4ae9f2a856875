#include "TextEncoding.h"

#include <QStringDecoder>

namespace orvex {

bool IsValidUtf8(const QByteArray& bytes) {
    // Stops at the first invalid sequence, which comes early in a Windows-1251 text.
    return QByteArrayView(bytes).isValidUtf8();
}

namespace {

// The upper half of Windows-1251, used when this Qt build has no codec for it.
constexpr char16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457};

// Every byte's character, built once from the table above.
struct Cp1251Table {
    char16_t Chars[256];
    constexpr Cp1251Table() : Chars() {
        // А..я (0xC0..0xFF) are contiguous.
        for (int b = 0; b < 256; ++b)
            Chars[b] = b < 0x80 ? char16_t(b) : b < 0xC0 ? Cp1251High[b - 0x80] : char16_t(0x0410 + (b - 0xC0));
    }
};
constexpr Cp1251Table Cp1251;

}  // namespace

QString DecodeWindows1251(const QByteArray& bytes) {
    // The table gives what the codec gives for every byte but the unassigned 0x98, and without
    // the codec's set-up and per-character conversion calls.
    if (!bytes.contains('\x98')) return DecodeWindows1251ByTable(bytes);
    QStringDecoder decoder("windows-1251");
    if (decoder.isValid()) return decoder.decode(bytes);
    return DecodeWindows1251ByTable(bytes);
}

QString DecodeWindows1251ByTable(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : bytes) *to++ = QChar(Cp1251.Chars[static_cast<unsigned char>(c)]);
    return out;
}

QString DecodeLegacyText(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return DecodeWindows1251(bytes);
}

QString DecodeTextLines(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) return DecodeLegacyText(bytes);
    QString out;
    out.reserve(bytes.size());
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray line = bytes.mid(start, end - start);
        out += IsValidUtf8(line) ? QString::fromUtf8(line) : DecodeWindows1251(line);
        start = end;
    }
    return out;
}

bool EndsInsideUtf8Character(const QByteArray& bytes) {
    // Step back over continuation bytes (at most three) to the lead byte of the last character.
    qsizetype lead = bytes.size() - 1;
    while (lead >= 0 && bytes.size() - lead <= 3 && (static_cast<unsigned char>(bytes[lead]) & 0xC0) == 0x80) --lead;
    if (lead < 0) return false;
    const auto b = static_cast<unsigned char>(bytes[lead]);
    const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
    if (length == 1 || bytes.size() - lead >= length) return false;
    const qsizetype lineStart = bytes.lastIndexOf('\n', lead) + 1;
    return IsValidUtf8(bytes.mid(lineStart, lead - lineStart));
}

}  // namespace orvex
