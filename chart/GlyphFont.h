// The glyph font: the program addresses its astrological symbols by single byte codes (a sign,
// a body, the star mark...). Texts keep those codes as the characters U+0080..U+00FF; this
// table turns them into Unicode astrological symbols just before drawing, and the symbols are
// drawn with fonts that carry them. Characters outside the table ("Asc", "R", a lot's "G",
// digits) pass through unchanged.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace GlyphFont {

// Byte codes of the glyphs that other code builds texts from.
constexpr unsigned char kStarMark = 0x8D;
constexpr unsigned char kSolarEclipse = 0xA8;
constexpr unsigned char kLunarEclipse = 0xA9;

struct TGlyphEntry {
    unsigned char Code;  // byte code of the glyph
    char32_t Symbol;     // Unicode character drawn for it
    const char* What;    // what the glyph stands for (for tests and messages)
};

// The whole table, in ascending code order.
const std::vector<TGlyphEntry>& Table();

// The Unicode character for a byte code, or 0 when the code is not a glyph of the table.
char32_t SymbolFor(unsigned char code);

// A text with every glyph code replaced by its Unicode symbol.
QString ToUnicode(QStringView text);

// One-character texts of byte codes, as the model keeps them (not yet translated).
QString CodeText(unsigned char code);
// Byte code of zodiac sign k (0 Aries .. 11 Pisces; k is reduced modulo 12).
unsigned char SignCode(int k);
// Byte code of an object's glyph (bodies and points 101..120, the chronocrator objects
// 121..123), or 0 when the object has none.
unsigned char ObjectCode(int id);
// Byte code of element k (0..4): fire, earth, air, water, and the fifth, whose code is the
// ordinary letter "D".
unsigned char ElementCode(int k);

// Font families, in fallback order: the first has the Latin letters and digits of labels.
QStringList Families();
// The glyph font at a size in points.
QFont Font(int pointSize);

}  // namespace GlyphFont
