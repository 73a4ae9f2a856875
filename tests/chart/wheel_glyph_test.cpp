// The glyph map: every byte code the program draws must become a symbol that the installed
// fonts really have (an empty box on screen is the failure this guards against).
#include <QFontInfo>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

#include "GlyphFont.h"
#include "wheel_app.h"

namespace {

TEST(WheelGlyphFont, FamiliesAreInstalled) {
    EnsureWheelApp();
    for (const QString& family : GlyphFont::Families()) {
        QFont f(family);
        f.setStyleStrategy(QFont::NoFontMerging);
        EXPECT_EQ(QFontInfo(f).family().toStdString(), family.toStdString());
    }
}

TEST(WheelGlyphFont, EverySymbolHasAGlyphInTheFonts) {
    EnsureWheelApp();
    std::vector<QRawFont> fonts;
    for (const QString& family : GlyphFont::Families()) fonts.push_back(QRawFont::fromFont(QFont(family)));
    for (const auto& e : GlyphFont::Table()) {
        bool found = false;
        for (const QRawFont& raw : fonts) found = found || raw.supportsCharacter(uint(e.Symbol));
        EXPECT_TRUE(found) << "no glyph for " << e.What << " (code 0x" << std::hex << int(e.Code)
                           << ", U+" << uint(e.Symbol) << ")";
    }
}

TEST(WheelGlyphFont, CodesOfSignsObjectsAndElementsMapToDistinctSymbols) {
    // Byte codes as the program's texts use them: signs Aries..Pisces, objects 101..120 and
    // the chronocrator objects 121..123, elements 0..3, the star mark, the two eclipses.
    const std::vector<int> signs = {0x8C, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B};
    const std::vector<int> objects = {0xB8, 0xB6, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC3, 0xC2,
                                      0xC9, 0xCA, 0xD9, 0xC6, 0xDA, 0xDB, 0xDC, 0xDD, 0xF8, 0xF7, 0xF9};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(GlyphFont::SignCode(k), signs[k]) << "sign " << k;
    for (int id = 101; id <= 123; ++id) EXPECT_EQ(GlyphFont::ObjectCode(id), objects[id - 101]) << "object " << id;
    EXPECT_EQ(GlyphFont::ObjectCode(100), 0);
    EXPECT_EQ(GlyphFont::ObjectCode(124), 0);
    EXPECT_EQ(GlyphFont::ElementCode(4), 'D');  // the fifth element is a plain letter

    std::vector<int> all = signs;
    all.insert(all.end(), objects.begin(), objects.end());
    for (int c : {0x90, 0x91, 0x92, 0x93, 0x8D, 0xA8, 0xA9}) all.push_back(c);
    QSet<char32_t> seen;
    for (int c : all) {
        const char32_t s = GlyphFont::SymbolFor((unsigned char)c);
        EXPECT_NE(s, 0u) << "code 0x" << std::hex << c << " has no symbol";
        EXPECT_FALSE(seen.contains(s)) << "code 0x" << std::hex << c << " shares its symbol";
        seen.insert(s);
    }
}

TEST(WheelGlyphFont, TextsKeepPlainCharactersAndTranslateCodes) {
    struct Row {
        const char* name;
        QString in;
        QString out;
    };
    const Row rows[] = {
        {"cusp name", "Asc", "Asc"},
        {"lot letter", "G", "G"},
        {"position with degree sign and Gemini",
         QString("15\u00B0") + QChar(0x82) + "30'00\"", QString("15\u00B0\u264A30'00\"")},
        {"Sun in parentheses", QString("(") + QChar(0xB8) + ")", QString("(\u2609)")},
        {"element fire (outside the basic plane)", QString(QChar(0x90)), QString::fromUcs4(U"\U0001F702", 1)},
        {"Cyrillic untouched", QString::fromUtf8("Ю"), QString::fromUtf8("Ю")},
    };
    for (const Row& r : rows) EXPECT_EQ(GlyphFont::ToUnicode(r.in).toStdString(), r.out.toStdString()) << r.name;
}

}  // namespace
