// Stepping a chart's moment: civil arithmetic in both calendars, the step texts and their
// command-line form, and a chart moved by steps.
#include <gtest/gtest.h>

#include "MomentStep.h"
#include "model_fixture.h"

using namespace orvex;

namespace {

TMomentRec Civil(int y, int mo, int d, int h = 12, int mi = 0, int s = 0, int calendar = 0) {
    TMomentRec m{};
    m.Year = y;
    m.Month = uint16_t(mo);
    m.Day = uint16_t(d);
    m.Hour = uint16_t(h);
    m.Minute = uint16_t(mi);
    m.Second = uint16_t(s);
    m.Calendar = calendar;
    return m;
}

TEST(MomentStep, CivilArithmetic) {
    constexpr auto Min = TStepUnit::Minute, Hour = TStepUnit::Hour, Day = TStepUnit::Day,
                   Month = TStepUnit::Month, Year = TStepUnit::Year;
    const struct {
        const char* name;
        TMomentRec from;
        TMomentStep step;
        int count;
        TMomentRec to;
    } rows[] = {
        {"month from 31 January, leap year", Civil(2000, 1, 31), {1, Month}, 1, Civil(2000, 2, 29)},
        {"month from 31 January", Civil(2001, 1, 31), {1, Month}, 1, Civil(2001, 2, 28)},
        {"1900 is leap in the Julian calendar only", Civil(1900, 1, 31, 12, 0, 0, 1), {1, Month}, 1,
         Civil(1900, 2, 29, 12, 0, 0, 1)},
        {"1900 Gregorian", Civil(1900, 1, 31), {1, Month}, 1, Civil(1900, 2, 28)},
        {"month back from 31 March", Civil(2001, 3, 31), {1, Month}, -1, Civil(2001, 2, 28)},
        {"months back across the year", Civil(2001, 2, 15), {1, Month}, -3, Civil(2000, 11, 15)},
        {"year from 29 February", Civil(2004, 2, 29), {1, Year}, 1, Civil(2005, 2, 28)},
        {"minute back across midnight and the year", Civil(2000, 1, 1, 0, 0, 30), {1, Min}, -1,
         Civil(1999, 12, 31, 23, 59, 30)},
        {"ten minutes keep the seconds", Civil(2000, 6, 1, 23, 55, 7), {10, Min}, 1, Civil(2000, 6, 2, 0, 5, 7)},
        {"hours across the end of February", Civil(2001, 2, 28, 23), {1, Hour}, 2, Civil(2001, 3, 1, 1)},
        {"day back into 1 BC", Civil(1, 1, 1), {1, Day}, -1, Civil(0, 12, 31)},
        {"Julian day after 28 February 1700", Civil(1700, 2, 28, 12, 0, 0, 1), {1, Day}, 1,
         Civil(1700, 2, 29, 12, 0, 0, 1)},
        {"Gregorian day after 28 February 1700", Civil(1700, 2, 28), {1, Day}, 1, Civil(1700, 3, 1)},
    };
    for (const auto& r : rows) {
        const TMomentRec m = StepCivil(r.from, r.step, r.count);
        EXPECT_EQ(std::tuple(m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, m.Calendar),
                  std::tuple(r.to.Year, r.to.Month, r.to.Day, r.to.Hour, r.to.Minute, r.to.Second, r.to.Calendar))
            << r.name;
        EXPECT_DOUBLE_EQ(m.Time, r.to.Hour + r.to.Minute / 60.0 + r.to.Second / 3600.0) << r.name;
    }
}

TEST(MomentStep, TextsAndCommandLineForm) {
    QStringList texts;
    for (const TMomentStep& s : kMomentSteps) texts << MomentStepText(s);
    EXPECT_EQ(texts, (QStringList{"1 минута", "10 минут", "1 час", "1 день", "1 месяц", "1 год"}));
    EXPECT_EQ(MomentStepText({2, TStepUnit::Hour}), QStringLiteral("2 часа"));
    EXPECT_EQ(MomentStepText({11, TStepUnit::Year}), QStringLiteral("11 лет"));

    EXPECT_EQ(ParseMomentStep("10m"), (TMomentStep{10, TStepUnit::Minute}));
    EXPECT_EQ(ParseMomentStep(" 1MO "), (TMomentStep{1, TStepUnit::Month}));
    EXPECT_EQ(ParseMomentStep("3y"), (TMomentStep{3, TStepUnit::Year}));
    for (const char* bad : {"", "0h", "-1d", "1.5h", "10", "h", "1w", "1000000m"})
        EXPECT_EQ(ParseMomentStep(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(MomentStep, ChartSteppedAndRecomputed) {
    TModelFiles files;
    files.WriteConfig(QStringLiteral("vaz50.ini"), "[Main]\nSC=0\nSV=0\n" + ObjectSections());
    TManModel m(files.Setup());
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 2001, 1, 31, 23, 30, 0, 0, 53.9, 27.6, 2.0, QStringLiteral("Нигде"),
                               QString(), 0));
    ASSERT_TRUE(m.AddChart(3));  // a progression follows chart 1
    m.SetChartData(2, 3, 2021, 1, 1, 12, 0, 0, 0, 53.9, 27.6, 2.0, QString(), QString(), 0);
    const double moon2 = m.Chart(2)->Object(102)->Longitude;
    const QByteArray ini = files.ReadConfig(QStringLiteral("vaz50.ini"));

    int natalChanges = 0;
    QObject::connect(&m, &TManModel::chartChanged, [&](int row) { natalChanges += row == 1; });
    ASSERT_TRUE(StepChartMoment(m, 1, {1, TStepUnit::Month}, 1));
    const TChartRec& c = *m.Chart(1);
    EXPECT_EQ(std::tuple(c.Moment.Year, c.Moment.Month, c.Moment.Day, c.Moment.Hour, c.Moment.Minute), std::tuple(2001, 2, 28, 23, 30));
    EXPECT_EQ(c.Place.TimeZone, 2.0) << "a place the database does not know keeps its zone";
    TMomentRec expected = c.Moment;
    EXPECT_NEAR(c.Moment.JD, julday(expected) - 2.0 / 24, 1e-9);
    EXPECT_GT(natalChanges, 0);
    EXPECT_NE(m.Chart(2)->Object(102)->Longitude, moon2) << "the progression follows the new natal moment";
    EXPECT_EQ(m.ChangeBits, 0);
    EXPECT_EQ(files.ReadConfig(QStringLiteral("vaz50.ini")), ini);

    // Beyond the ephemeris the chart stays as it was.
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 3000, 12, 31, 23, 30, 0, 0, 53.9, 27.6, 2.0, QString(), QString(), 0));
    QString error;
    EXPECT_FALSE(StepChartMoment(m, 1, {1, TStepUnit::Hour}, 1, &error));
    EXPECT_EQ(error, QStringLiteral("Дата вне диапазона эфемерид (годы от -3000 до 3000)"));
    EXPECT_EQ(m.Chart(1)->Moment.Year, 3000);
    EXPECT_FALSE(StepChartMoment(m, 5, {1, TStepUnit::Hour}, 1, &error));
}

}  // namespace
