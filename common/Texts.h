// Text forms of dates, times and angles shown everywhere on screen, and the splitting of short
// texts. Zodiac signs are written as the byte codes of the symbol font, held as the characters
// U+0080..U+00FF of the same value (the glyph map of the drawing code turns them into symbols).
#pragma once

#include <QString>

#include "sferon.h"

namespace orvex {

// The symbol-font code of zodiac sign k (0 Aries .. 11 Pisces).
int SignGlyphCode(int sign);

// Decimal digits of n, a "0" in front of a single digit, at most two characters (123 -> "12").
QString TwoDigits(int n);
// "09:05:00"
QString TimeText(const TMomentRec& m);
// "15.03.44(до н.э.)(с.стиль)": day.month.year, years <= 0 as 1 - Year + "(до н.э.)", the
// Julian calendar marked with "(с.стиль)".
QString DateText(const TMomentRec& m);
// DateText + two blanks + hour ":" minute, without leading zeros.
QString DateTimeText(const TMomentRec& m);
// Signed angles such as coordinates: "-12°30'0", "12°" (nothing after the degree when the
// fraction is at most a tenth of an arcsecond).
QString DegreeText(double x);
// Ecliptic positions in [0, 360): "15°<sign>30'00\"" with the sign glyph when zodiac is set,
// "75°30'00\"" otherwise. Other values are first reduced into [0, 360).
QString PositionText(double x, bool zodiac);

// Head := the text before the first separator, text := the rest after it. Without a separator
// Head is the whole text and text is left unchanged.
QString SplitFirst(QChar separator, QString& text);

// Splits a fixed star's catalogue text at the first ",": name := the part before it (at most 20
// characters), starClass := the part after it (at most 80 characters) read as a decimal integer.
// Without a comma: name empty, starClass -1, false. With a comma but no integer after it, the
// name is kept and starClass is -1 (no class known), false. True when both were read.
bool ParseStarName(const QString& text, QString& name, int& starClass);

}  // namespace orvex
