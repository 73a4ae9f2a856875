#include <gtest/gtest.h>

#include <QStringDecoder>

#include "TextEncoding.h"

using namespace orvex;

namespace {

TEST(TextEncoding, OwnWindows1251TableAgreesWithTheCodec) {
    QStringDecoder codec("windows-1251");
    if (!codec.isValid()) GTEST_SKIP() << "this Qt has no windows-1251 codec to compare with";
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // unassigned in Windows-1251
        const QByteArray one(1, static_cast<char>(b));
        const QString expected = codec.decode(one);
        EXPECT_EQ(DecodeWindows1251ByTable(one), expected)
            << "byte 0x" << std::hex << b << " expected U+" << int(expected[0].unicode());
    }
}

TEST(TextEncoding, Utf8FirstThenWindows1251) {
    const struct { const char* name; QByteArray bytes; QString text; } rows[] = {
        {"UTF-8", QByteArray("\xd0\x9c\xd0\xb8\xd0\xbd\xd1\x81\xd0\xba"), QString::fromUtf8("Минск")},
        {"UTF-8 with byte-order mark", QByteArray("\xef\xbb\xbf" "abc"), QStringLiteral("abc")},
        {"Windows-1251", QByteArray("\xcc\xe8\xed\xf1\xea 27\xb0"), QString::fromUtf8("Минск 27°")},
        {"ASCII", QByteArray("plain"), QStringLiteral("plain")},
    };
    for (const auto& r : rows) EXPECT_EQ(DecodeLegacyText(r.bytes), r.text) << r.name;
}

}  // namespace
