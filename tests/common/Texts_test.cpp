#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShortText.h"
#include "Texts.h"

using namespace orvex;

namespace {

TMomentRec Moment(int year, int month, int day, int hour, int minute, int second, int calendar = 0) {
    TMomentRec m{};
    m.Year = year; m.Month = month; m.Day = day;
    m.Hour = hour; m.Minute = minute; m.Second = second;
    m.Calendar = calendar;
    return m;
}

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(TwoDigits, PadsSingleDigitsAndKeepsAtMostTwoCharacters) {
    const struct { int n; const char* text; } rows[] = {
        {7, "07"}, {0, "00"}, {12, "12"}, {123, "12"}, {-5, "-5"}};
    for (const auto& r : rows) EXPECT_EQ(TwoDigits(r.n), r.text) << r.n;
}

TEST(DateTimeTexts, YearsErasCalendarsAndTimes) {
    const struct { const char* name; TMomentRec m; const char* date; } rows[] = {
        {"year 1", Moment(1, 1, 1, 0, 0, 0), "01.01.1"},
        {"year 0 is 1 BC", Moment(0, 1, 1, 0, 0, 0), "01.01.1(до н.э.)"},
        {"year -1 is 2 BC", Moment(-1, 1, 1, 0, 0, 0), "01.01.2(до н.э.)"},
        {"Julian BC", Moment(-43, 3, 15, 0, 0, 0, 1), "15.03.44(до н.э.)(с.стиль)"},
        {"Gregorian", Moment(2024, 12, 31, 0, 0, 0), "31.12.2024"},
    };
    for (const auto& r : rows) EXPECT_EQ(DateText(r.m), U(r.date)) << r.name;

    const TMomentRec m = Moment(2024, 3, 5, 9, 5, 0);
    EXPECT_EQ(TimeText(m), "09:05:00");
    EXPECT_EQ(DateTimeText(m), "05.03.2024  9:5");
}

TEST(DegreeText, SignsMinutesAndSeconds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct { const char* name; double x; const char* text; } rows[] = {
        {"example", 27.6, "27°36'0"},
        {"small negative keeps its sign", -0.5, "-0°30'0"},
        {"negative", -12.5, "-12°30'0"},
        {"whole degrees alone", 12.0, "12°"},
        {"within a tenth of an arcsecond", 12.00002, "12°"},
        {"seconds", 53.9 + 7.0 / 3600.0, "53°54'7"},
        {"rounds up to the next degree, never 60'", 12.99999999, "13°0'0"},
        {"not a number", nan, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(DegreeText(r.x), U(r.text)) << r.name;
}

TEST(PositionText, SignGlyphsAndRounding) {
    const struct { const char* name; double x; bool zodiac; QString text; } rows[] = {
        {"zodiac", 75.5, true, U("15°") + QChar(0x82) + "30'00\""},
        {"plain", 75.5, false, U("75°30'00\"")},
        {"Aries glyph", 0.0, true, U("00°") + QChar(0x8C) + "00'00\""},
        {"Pisces glyph", 345.25, true, U("15°") + QChar(0x8B) + "15'00\""},
        {"half second rounds up into the next sign", 29.99999, true, U("00°") + QChar(0x81) + "00'00\""},
        {"end of the circle comes round to Aries", 359.99999, true, U("00°") + QChar(0x8C) + "00'00\""},
    };
    for (const auto& r : rows) EXPECT_EQ(PositionText(r.x, r.zodiac), r.text) << r.name;
}

TEST(SplitFirst, HeadAndRest) {
    const struct { const char* text; const char* head; const char* rest; } rows[] = {
        {"a^b^c", "a", "b^c"},
        {"^b", "", "b"},
        {"a^", "a", ""},
        {"no separator", "no separator", "no separator"},
        {"", "", ""},
    };
    for (const auto& r : rows) {
        QString text = r.text;
        EXPECT_EQ(SplitFirst('^', text), r.head) << r.text;
        EXPECT_EQ(text, r.rest) << r.text;
    }
}

TEST(ParseStarName, NameAndClass) {
    const struct { const char* name; const char* text; const char* star; int cls; bool ok; } rows[] = {
        {"number after comma", "Aldebaran,1", "Aldebaran", 1, true},
        {"designation after comma", "Aldebaran,alTau", "Aldebaran", -1, false},
        {"no comma", "Aldebaran", "", -1, false},
        {"name cut to 20 characters", "Абвгдежзийклмнопрстуфх,2", "Абвгдежзийклмнопрсту", 2, true},
    };
    for (const auto& r : rows) {
        QString name = "old";
        int cls = 99;
        EXPECT_EQ(ParseStarName(U(r.text), name, cls), r.ok) << r.name;
        EXPECT_EQ(name, U(r.star)) << r.name;
        EXPECT_EQ(cls, r.cls) << r.name;
    }
}

TEST(ShortText, CutsAtCodePointsNeverInsideACharacter) {
    TShortText<3> t{};
    SetShortText(t, U("Минск"));
    EXPECT_EQ(ShortTextString(t), U("Мин"));
    EXPECT_EQ(t.Length, 6);

    TShortText<2> e{};
    SetShortText(e, U("a😀b"));  // the emoji is one code point of two UTF-16 units
    EXPECT_EQ(ShortTextString(e), U("a😀"));

    TShortText<80> empty{};
    SetShortText(empty, QString());
    EXPECT_EQ(ShortTextString(empty), QString());
}

}  // namespace
