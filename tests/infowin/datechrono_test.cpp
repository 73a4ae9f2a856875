// The chronocrators window's glyph sequences and caption, and the date window's names, eclipse
// row and font sizes for charts of known dates.
#include <QLabel>

#include "CalendarNames.h"
#include "GlyphFont.h"
#include "Hronokrator.h"
#include "Win_Info.h"
#include "infowin_fixture.h"

namespace {

// Byte codes as one text, the way the glyph font addresses them.
QString Codes(std::initializer_list<int> codes) {
    // Each int becomes one QChar, in order, so an empty list gives an empty string.
    QString s;
    for (int c : codes) s += QChar(c);
    return s;
}

// Each row fills a TChronoNumbers through n and checks only the entry of ChronoTexts at index
// label; the row's name is printed when it fails.
TEST(Chronocrators, GlyphSequences) {
    struct Row {
        const char* name;
        TChronoNumbers numbers;
        int label;
        QString expected;
    };
    // CycleBody is fixed at 105 for every row, so label 0 always expects code 188, as the first
    // row shows; the element goes in as a uint8_t.
    auto n = [](int cycle14, int a, int b, int element, int month, int day) {
        TChronoNumbers r;
        r.CycleBody = 105;
        r.Cycle14 = cycle14;
        r.Cycle24A = a;
        r.Cycle24B = b;
        r.Cycle5 = uint8_t(element);
        r.Month30 = month;
        r.Day14 = day;
        return r;
    };
    // Label 5 with month 12 expects an empty string, not a glyph, so that row checks what
    // ChronoTexts gives past its month table.
    const Row rows[] = {
        {"psychological ruler 105", n(0, 0, 0, 0, 0, 0), 0, Codes({188})},
        {"14-cycle 1: the Sun alone", n(1, 0, 0, 0, 0, 0), 1, Codes({184})},
        {"108: the Sun with the mark of 117", n(108, 0, 0, 0, 0, 0), 1, Codes({184}) + "(" + Codes({218}) + ")"},
        {"211: the Moon with 121 and 119", n(211, 0, 0, 0, 0, 0), 1, Codes({182}) + "(" + Codes({248, 220}) + ")"},
        {"311: the Moon with 122 and 123", n(311, 0, 0, 0, 0, 0), 1, Codes({182}) + "(" + Codes({247, 249}) + ")"},
        {"sign 10 is the eleventh sign", n(0, 10, 1, 0, 0, 0), 2, Codes({138})},
        {"sign 0 is Aries", n(0, 0, 1, 0, 0, 0), 2, Codes({140})},
        {"house index 1", n(0, 10, 1, 0, 0, 0), 3, "II"},
        {"house index 11", n(0, 10, 11, 0, 0, 0), 3, "XII"},
        {"element 3", n(0, 0, 0, 3, 0, 0), 4, Codes({147})},
        {"fifth element is the letter D", n(0, 0, 0, 4, 0, 0), 4, "D"},
        {"month 3: the Sun", n(0, 0, 0, 0, 3, 0), 5, Codes({184})},
        {"month 11: object 111", n(0, 0, 0, 0, 11, 0), 5, Codes({195})},
        {"day 0: object 105", n(0, 0, 0, 0, 0, 0), 6, Codes({188})},
        {"day 13: object 112", n(0, 0, 0, 0, 0, 13), 6, Codes({194})},
        {"month beyond the table: nothing", n(0, 0, 0, 0, 12, 0), 5, ""},
    };
    // The label is cast to size_t to index the returned sequence.
    for (const Row& r : rows)
        EXPECT_EQ(ChronoTexts(r.numbers)[size_t(r.label)], r.expected) << r.name;
}

// The natal chart uses zone 4.0 and the transit zone 3.0; the window is pointed at the transit, so
// its title and labels come from chart 2.
TEST_F(InfoWinModelTest, ChronocratorsWindowShowsTheEventChartsRulers) {
    TManModel& m = Model();
    // Born in June 1990; the event in March 2001 falls before the eleventh birthday.
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 1990, 6, 15, 12, 0, 0, 0, 55.75, 37.62, 4.0, "Москва", "", 0));
    // Chart 2 has to exist before SetChartData can fill it.
    ASSERT_TRUE(m.AddChart(KindTransit));
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2001, 3, 15, 8, 30, 0, 0, 55.75, 37.62, 3.0, "Москва", "", 0));
    TfHronoCrator w(nullptr, m);
    // Without this a close would delete a window that lives on the stack.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.SetChartIndex(2);
    // The expected glyphs come from the model's own numbers for chart 2, so the labels are
    // compared with the same source the window reads.
    const TChronoNumbers n = m.ChronoNumbers(2);
    EXPECT_EQ(n.YearOfLife, 11);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Хронократоры - 11"));
    const auto texts = ChronoTexts(n);
    // For each of the 7 labels the text must be the glyph-font codes converted to Unicode and must
    // not be empty, and each label must start right of the previous label's right edge, so all of
    // them sit in one row.
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(w.Labels()[i]->text(), GlyphFont::ToUnicode(texts[i])) << i;
        EXPECT_FALSE(w.Labels()[i]->text().isEmpty()) << i;
        if (i) EXPECT_GT(w.Labels()[i]->x(), w.Labels()[i - 1]->geometry().right()) << "labels in one row";
    }
    EXPECT_EQ(w.Labels()[0]->toolTip(), QStringLiteral("Психологический хронократор"));
    EXPECT_EQ(w.Labels()[6]->toolTip(), QStringLiteral("Хронократор дня"));
}

// Year gives names for 0 to 31 and Hour for 0 to 63; one past each end gives an empty QString,
// while any negative Day (both -1 and -6 here) gives "-".
TEST(CalendarNames, TablesAndTheirEnds) {
    EXPECT_EQ(CalendarNames::Year(0), QStringLiteral("Оленя"));
    EXPECT_EQ(CalendarNames::Year(31), QStringLiteral("Сокола"));
    EXPECT_EQ(CalendarNames::Year(32), QString());
    EXPECT_EQ(CalendarNames::Month(12), QStringLiteral("Дельфина"));
    EXPECT_EQ(CalendarNames::Day(29), QStringLiteral("Павлина"));
    EXPECT_EQ(CalendarNames::Day(-1), QStringLiteral("-"));
    EXPECT_EQ(CalendarNames::Day(-6), QStringLiteral("-"));
    EXPECT_EQ(CalendarNames::Hour(16), QStringLiteral("Верблюда"));
    EXPECT_EQ(CalendarNames::Hour(63), QStringLiteral("Вепря"));
    EXPECT_EQ(CalendarNames::Hour(64), QString());
    EXPECT_EQ(CalendarNames::Minute(15), QStringLiteral("Паука"));
}

// Each test gets one window, created on the first call to At and reused afterwards, so later calls
// show how that same window lays itself out again for a new moment.
class DateWindowTest : public InfoWinModelTest {
protected:
    // Chart 1 at a local moment in Moscow (zone +3).
    TWinInfo& At(int y, int mo, int d, int h, int mi) {
        TManModel& m = Model();
        // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros only work in
        // functions that return void and this one returns a reference.
        EXPECT_TRUE(m.SetChartData(1, KindNatal, y, uint16_t(mo), uint16_t(d), uint16_t(h), uint16_t(mi), 0, 0, 55.75,
                                   37.62, 3.0, "Москва", "", 0));
        if (!Window) {
            Window = std::make_unique<TWinInfo>(nullptr, m);
            Window->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        // The refresh runs on every call, the first included, so the labels show the moment just
        // set.
        Window->RefreshData();
        return *Window;
    }
    std::unique_ptr<TWinInfo> Window;
};

TEST_F(DateWindowTest, NamesOfTheCalendarForKnownDates) {
    struct Row {
        const char* name;
        int y, m, d, h, mi;
        const char *year, *month, *day;
    };
    // The year turns at the sunrise after the equinox (20 March in 2024 at Moscow): 2024 is
    // year 22 of the cycle after it, 21 before; the days after the 360th have no name.
    const Row rows[] = {
        {"January 2024: still year 21", 2024, 1, 10, 12, 0, "Павлина", nullptr, nullptr},
        {"June 2024: year 22, third month", 2024, 6, 1, 12, 0, "Лебедя", "Зайца", nullptr},
        {"18 March 2025: the 364th day of year 22", 2025, 3, 18, 12, 0, "Лебедя", "Дельфина", "-"},
        {"year 18 of the era after its new year", 18, 6, 1, 12, 0, "Оленя", nullptr, nullptr},
    };
    // A null month or day leaves that label unchecked; the hour text must be longer than its
    // 4-character prefix "час ", and the minute text longer than 7 characters.
    for (const Row& r : rows) {
        TWinInfo& w = At(r.y, r.m, r.d, r.h, r.mi);
        EXPECT_EQ(w.lbYear->text(), QStringLiteral("год ") + QString::fromUtf8(r.year)) << r.name;
        if (r.month) EXPECT_EQ(w.lbMoon->text(), QStringLiteral("месяц ") + QString::fromUtf8(r.month)) << r.name;
        if (r.day) EXPECT_EQ(w.lbDay->text(), QStringLiteral("день ") + QString::fromUtf8(r.day)) << r.name;
        EXPECT_TRUE(w.lbHour->text().startsWith(QStringLiteral("час "))) << r.name;
        EXPECT_GT(w.lbHour->text().size(), 4) << r.name;
        EXPECT_GT(w.lbMin->text().size(), 7) << r.name;
    }
    TWinInfo& w = At(2024, 6, 1, 12, 0);
    // The expected date text has two spaces between the date and the time.
    EXPECT_EQ(w.lbDate->text(), QStringLiteral("01.06.2024  12:00:00"));
    EXPECT_EQ(w.lbDayofWeek->text(), QStringLiteral("суббота"));
    EXPECT_TRUE(w.lbSolDay->text().endsWith(QStringLiteral(" солн.день")));
    EXPECT_TRUE(w.lbMoonDay->text().endsWith(QStringLiteral(" лун.день")));
}

TEST_F(DateWindowTest, EclipseRowOnlyWhenThereIsOne) {
    // 11 August 1999: total solar eclipse, greatest at 11:03 UT (14:03 in Moscow).
    TWinInfo& w = At(1999, 8, 10, 12, 0);
    EXPECT_FALSE(w.lbEclipse->isHidden());
    EXPECT_EQ(w.lbEclipse->text(), GlyphFont::ToUnicode(Codes({GlyphFont::kSolarEclipse})) + " - 11.08.1999  14:3");
    EXPECT_EQ(w.lbEclipse->y(), w.lbDate->geometry().bottom() + 1);
    EXPECT_EQ(w.lbSolDay->y(), w.lbEclipse->geometry().bottom() + 1);
    // A month later there is none: the day numbers move up under the date.
    At(1999, 9, 10, 12, 0);
    EXPECT_TRUE(w.lbEclipse->isHidden());
    EXPECT_EQ(w.lbSolDay->y(), w.lbDate->geometry().bottom() + 1);
    EXPECT_EQ(w.lbMoonDay->y(), w.lbSolDay->y());
    EXPECT_GT(w.lbMoonDay->x(), w.lbSolDay->geometry().right());
    EXPECT_EQ(w.lbYear->y(), w.lbSolDay->geometry().bottom() + 1);
    EXPECT_GE(w.lbMoon->x(), w.lbYear->geometry().right() + 25);
}

TEST_F(DateWindowTest, NamesAreSmallerThanTheDate) {
    TWinInfo& w = At(2024, 6, 1, 12, 0);
    // Each pair holds the date font size and the size expected for the names: 10 gives 8 and 20
    // gives 17, but 8 keeps the names at 8, so in these rows names never go below 8.
    for (auto [size, names] : {std::pair{10, 8}, {14, 11}, {8, 8}, {20, 17}}) {
        w.SetFontSize(size);
        EXPECT_EQ(w.lbDate->font().pointSize(), size);
        EXPECT_EQ(w.lbEclipse->font().pointSize(), size);
        EXPECT_EQ(w.lbYear->font().pointSize(), names) << size;
        EXPECT_EQ(w.lbMin->font().pointSize(), names) << size;
    }
}

}  // namespace
