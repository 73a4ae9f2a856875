// Computation of charts: motion marks, the natal chart and its copy in row 0, day and night,
// the lots, charts of the further kinds, value look-ups, house points, the solar return and
// the chronocrator numbers, eclipses and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Angles.h"
#include "model_fixture.h"

namespace {

// The marks follow from the rows. A speed whose size is strictly below 1/600 °/day gives 'S', and
// other negative speeds give 'R'. An unavailable object gets no mark. Body 111 is judged only by
// its shorter arc from the Sun, with 'R' beyond 100°: 350° against 100° is a 110° arc.
TEST(ModelMotion, MarksByRule) {
    struct Row {
        const char* name;
        int id;
        double longitude, speed, sun;
        char mark;
    };
    // 1/600° is 0.1' (6") per day.
    const double s = 1.0 / 600.0;
    const Row rows[] = {
        {"just below 1/600 is stationary", 103, 10, s * 0.999999, 0, 'S'},
        {"exactly 1/600 is not stationary", 103, 10, s, 0, ' '},
        {"exactly -1/600 is retrograde", 103, 10, -s, 0, 'R'},
        {"retrograde", 107, 10, -0.05, 0, 'R'},
        {"direct", 101, 10, 0.98, 0, ' '},
        {"unavailable has no mark", 105, -1, -0.5, 0, ' '},
        {"body 111 exactly 100° from the Sun is direct", 111, 200, 1, 100, ' '},
        {"body 111 at 100.0001° is retrograde", 111, 200.0001, 1, 100, 'R'},
        {"body 111 uses the shorter arc across 0°", 111, 350, 1, 100, 'R'},
        {"body 111 near the Sun ignores its speed", 111, 10, -1, 20, ' '},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MotionMarkOf(r.id, r.longitude, r.speed, r.sun), r.mark) << r.name;
}

// Lots 7001 to 7003 are defined by the object ids in G1, G2 and G3. 7002 sets man_woman and lists
// a second triple, G4 to G6. 7003 builds on lot 7001 and on id 150, which has no section.
class ModelCompute : public ::testing::Test {
protected:
    void SetUp() override {
        Files.WriteConfig("vaz50.ini",
                          "[Main]\nSC=0\n" + ObjectSections() +
                              "[Greb7001]\nName=Фортуна\nG1=201\nG2=102\nG3=101\nVisible=1\nAspect=1\n"
                              "[Greb7002]\nman_woman=1\nG1=201\nG2=101\nG3=102\nG4=201\nG5=104\nG6=101\n"
                              "[Greb7003]\nG1=7001\nG2=105\nG3=150\n");
    }
    // Moscow, zone +3: 1990-05-15 at the given local hour.
    static void Natal(TManModel& m, int hour, int gender, int row = 1, int kind = KindNatal) {
        ASSERT_TRUE(m.SetChartData(row, kind, 1990, 5, 15, hour, 30, 0, 0, 55.75, 37.6167, 3.0, "Москва", "", gender));
    }
    TModelFiles Files;
};

TEST_F(ModelCompute, NatalChartAndItsCopyInRowZero) {
    TManModel m(Files.Setup());
    Natal(m, 14, 0);
    const TChartRec& c = *m.Chart(1);
    // 1990-05-15 11:30 UT.
    EXPECT_NEAR(c.Moment.JD, 2448026.9791666665, 1e-9);
    // Moment.Time keeps the local clock time, not UT.
    EXPECT_NEAR(c.Moment.Time, 14.5, 1e-12);
    // Reference: swetest -b15.5.1990 -ut11:30 -p0 -emos (Moshier): Sun 54.3760301°; tolerance 0.001°.
    EXPECT_NEAR(c.Object(101)->Longitude, 54.3760301, 1e-3);
    // The opposite node is the node turned by 180°.
    double opposite = c.Object(113)->Longitude + 180.0;
    orvex::NormalizeDegrees(opposite);
    EXPECT_NEAR(c.Object(114)->Longitude, opposite, 1e-9);
    EXPECT_EQ(c.Object(103)->Motion, 'R');  // Mercury retrograde (swetest speed -0.12°/day)
    EXPECT_EQ(c.Object(107)->Motion, 'R');  // Saturn -0.017°/day
    EXPECT_EQ(c.Object(101)->Motion, ' ');
    EXPECT_FALSE(c.Night);
    // Each object's drawing position starts out equal to its computed longitude.
    for (const TChartObject& o : c.Objects) EXPECT_EQ(o.DrawLongitude, o.Longitude) << o.Id;

    // zero is a reference, so the check after the transit entry reads row 0 as it stands then.
    const TChartRec& zero = *m.Chart(0);
    EXPECT_EQ(zero.Moment.JD, c.Moment.JD);
    EXPECT_DOUBLE_EQ(zero.Place.Latitude, 55.75);
    for (int id = 101; id <= 120; ++id) EXPECT_EQ(zero.Object(id)->Longitude, c.Object(id)->Longitude) << id;
    for (int id = 201; id <= 212; ++id) EXPECT_EQ(zero.Object(id)->Longitude, c.Object(id)->Longitude) << id;

    // A transit in row 2 leaves row 0 alone.
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2001, 1, 1, 0, 0, 0, 0, 0, 0, 0, "", "", 0));
    EXPECT_EQ(zero.Object(101)->Longitude, c.Object(101)->Longitude);
}

TEST_F(ModelCompute, LotsByDayNightAndGender) {
    TManModel m(Files.Setup());
    // The last argument 1 asks for longitude, as ObjectValuesAndHousePoints shows.
    auto value = [&](int id) { return m.GetObjectValue(1, id, 1); };
    auto norm = [](double x) {
        orvex::NormalizeDegrees(x);
        return x;
    };
    struct Row {
        const char* name;
        int hour, gender;
        bool night;
    };
    const Row rows[] = {{"man by day", 14, 0, false},
                        {"man by night", 2, 0, true},
                        {"woman by day", 14, 1, false},
                        {"woman by night", 2, 1, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Row 1 is re-entered on each pass: 14:30 local falls in the day and 02:30 in the night.
        Natal(m, r.hour, r.gender);
        ASSERT_EQ(m.Chart(1)->Night, r.night);
        const double asc = value(201), sun = value(101), moon = value(102), venus = value(104);
        // 7001 has no gender formula: Asc + Moon - Sun by day, terms swapped by night.
        const double fortune = r.night ? asc + sun - moon : asc + moon - sun;
        EXPECT_NEAR(value(7001), norm(fortune), 1e-9);
        // 7002 takes its second triple (Asc, Venus, Sun) for women only.
        const double a = asc, b = r.gender ? venus : sun, c = r.gender ? sun : moon;
        EXPECT_NEAR(value(7002), norm(r.night ? a + c - b : a + b - c), 1e-9);
        // 7003 uses lot 7001 computed just before it, and -1 for the unknown id 150.
        const double mars = value(105);
        // G3 is the unknown 150, valued -1. By day this gives 7001 + Mars - (-1); by night it
        // gives 7001 + (-1) - Mars.
        EXPECT_NEAR(value(7003), norm(r.night ? value(7001) - 1 - mars : value(7001) + mars + 1), 1e-9);
    }
    // Lot 7001 takes part in chart 1's aspects (visible and in aspects); 7002 does not.
    const auto& list = m.Chart(1)->AspectObjects;
    // Lot 7001 counts once because its section sets Visible=1 and Aspect=1; 7002 sets neither.
    EXPECT_EQ(std::count(list.begin(), list.end(), 7001), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), 7002), 0);

    // A second natal chart in row 2 does not overwrite chart 1's lots.
    const double before = value(7001);
    // Lots belong to the chart they were computed for, so entering another natal chart leaves
    // chart 1's 7001 as it was.
    ASSERT_TRUE(m.SetChartData(2, KindNatal, 1970, 1, 1, 3, 0, 0, 0, 10, 10, 0, "", "", 0));
    EXPECT_EQ(value(7001), before);
}

// A lot built from an object that could not be computed for the date (Chiron outside its file's
// years, 1800 to 2400) is unavailable, and so is a lot built from that lot; neither takes part
// in an aspect. Lots of objects that can be computed stay numbers.
TEST_F(ModelCompute, LotsOfUnavailableObjectsAreUnavailable) {
    // The object file is rewritten before Setup, so this test's model sees only these three lots.
    // 7002 uses object 112, and 7003 uses 7002.
    Files.WriteConfig("vaz50.ini",
                      "[Main]\nSC=0\n" + ObjectSections() +
                          "[Greb7001]\nG1=201\nG2=102\nG3=101\nVisible=1\nAspect=1\n"
                          "[Greb7002]\nG1=201\nG2=112\nG3=101\nVisible=1\nAspect=1\n"
                          "[Greb7003]\nG1=7002\nG2=101\nG3=102\nVisible=1\nAspect=1\n");
    TManModel m(Files.Setup());
    const struct { const char* name; int year; bool chiron; } rows[] = {
        {"Chiron before 1800", 1700, false}, {"Chiron in its years", 1990, true}, {"Chiron after 2400", 2500, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(m.SetChartData(1, KindNatal, r.year, 5, 15, 14, 0, 0, 0, 55.75, 37.6, 3.0, "", "", 0));
        // A negative longitude is how an object that could not be computed shows up.
        EXPECT_EQ(m.Chart(1)->Object(112)->Longitude >= 0, r.chiron);
        EXPECT_GE(m.GetObjectValue(1, 7001, 1), 0);
        EXPECT_EQ(m.GetObjectValue(1, 7002, 1) >= 0, r.chiron);
        EXPECT_EQ(m.GetObjectValue(1, 7003, 1) >= 0, r.chiron);
        for (const TRealAspect& a : m.Aspects)
            for (int id : {a.IdA, a.IdB}) EXPECT_TRUE(r.chiron || (id != 7002 && id != 7003 && id != 112)) << id;
    }
}

TEST_F(ModelCompute, FurtherKindsAreComputedForTheirOwnMoment) {
    TManModel m(Files.Setup());
    Natal(m, 14, 0);
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2005, 3, 1, 8, 0, 0, 0, 40, 20, 1, "", "", 0));
    // A kind without a technique of its own is a transit of its moment.
    ASSERT_TRUE(m.SetChartData(3, 7, 2005, 3, 1, 8, 0, 0, 0, 40, 20, 1, "", "", 0));
    // Row 3 has kind 7 and the same moment and place as transit row 2, so each of these positions
    // must be equal to row 2's.
    for (int id : {101, 102, 110, 113, 201, 210}) {
        EXPECT_GE(m.Chart(3)->Object(id)->Longitude, 0.0) << id;
        EXPECT_EQ(m.Chart(3)->Object(id)->Longitude, m.Chart(2)->Object(id)->Longitude) << id;
    }
    // The lunar-station ring gets no positions of its own.
    m.SetViewFlags(8);
    // The ring is always the last row, and its objects keep negative longitudes.
    EXPECT_LT(m.Chart(m.ChartCount)->Object(101)->Longitude, 0.0);
}

TEST_F(ModelCompute, RecomputeOtherChartsSkipsTransits) {
    TManModel m(Files.Setup());
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2005, 3, 1, 8, 0, 0, 0, 40, 20, 1, "", "", 0));
    ASSERT_TRUE(m.SetChartData(3, 4, 2005, 3, 1, 8, 0, 0, 0, 40, 20, 1, "", "", 0));
    ASSERT_TRUE(m.SetChartData(4, 9, 2005, 3, 1, 8, 0, 0, 0, 40, 20, 1, "", "", 0));
    std::vector<int> rows;
    // The handler records every row for which chartChanged fires during each call.
    QObject::connect(&m, &TManModel::chartChanged, [&rows](int row) { rows.push_back(row); });
    // Of rows 2 to 4, only kinds 4 and 9 are recomputed; transit row 2 is not.
    m.RecomputeOtherCharts(1);
    EXPECT_EQ(rows, (std::vector<int>{3, 4}));
    rows.clear();
    m.RecomputeOtherCharts(2);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ModelCompute, ObjectValuesAndHousePoints) {
    TManModel m(Files.Setup());
    Natal(m, 14, 0);
    // The first star pushed is read back through id 2000; 2001 would need a second star.
    m.Chart(1)->Stars.push_back(TStarRec{123.5, 1.5, -2.5, 100.0, {}, "Звезда", 1});
    const TChartObject& moon = *m.Chart(1)->Object(102);
    struct Row {
        const char* name;
        int row, id, what;
        double value;
    };
    // The what codes are read from these rows: 1 longitude, 8 latitude, 2 declination, 4 speed.
    // Code 3, unknown ids and lots, and an empty row all give -1.
    const Row rows[] = {
        {"longitude", 1, 102, 1, moon.Longitude},
        {"latitude", 1, 102, 8, moon.Latitude},
        {"declination", 1, 102, 2, moon.Declination},
        {"speed", 1, 102, 4, moon.Speed},
        {"row taken modulo 10", 11, 102, 1, moon.Longitude},
        {"point longitude", 1, 117, 1, m.Chart(1)->Object(117)->Longitude},
        {"point latitude is 0", 1, 117, 8, 0},
        {"cusp speed is 0", 1, 201, 4, 0},
        {"star longitude", 1, 2000, 1, 123.5},
        {"star latitude", 1, 2000, 8, 1.5},
        {"star declination", 1, 2000, 2, -2.5},
        {"star speed is 0", 1, 2000, 4, 0},
        {"star beyond the list", 1, 2001, 1, -1},
        {"lot", 1, 7001, 1, m.Lot(7001)->Longitude},
        {"unknown lot", 1, 7999, 1, -1},
        {"unknown id", 1, 150, 1, -1},
        {"unknown what", 1, 102, 3, -1},
        {"empty row", 5, 102, 1, -1},
    };
    for (const Row& r : rows) EXPECT_EQ(m.GetObjectValue(r.row, r.id, r.what), r.value) << r.name;

    // Equal houses: the intermediate points at one and two thirds of each house.
    m.SetHouseSystem(1, 10);
    m.RecomputeChart(1);
    for (int cusp = 201; cusp <= 212; ++cusp) {
        double third = m.Chart(1)->Object(cusp)->Longitude + 10, twoThirds = third + 10;
        orvex::NormalizeDegrees(third);
        orvex::NormalizeDegrees(twoThirds);
        EXPECT_NEAR(m.GetObjectValue(1, cusp + 12, 1), third, 1e-9) << cusp;
        EXPECT_NEAR(m.GetObjectValue(1, cusp + 24, 1), twoThirds, 1e-9) << cusp;
    }
    // Unequal houses: each point lies inside its own house.
    m.SetHouseSystem(1, 2);
    m.RecomputeChart(1);
    for (int cusp = 201; cusp <= 212; ++cusp) {
        const double from = m.Chart(1)->Object(cusp)->Longitude;
        // The twelfth house ends at cusp 201, so its end is taken from there.
        const double to = m.Chart(1)->Object(cusp == 212 ? 201 : cusp + 1)->Longitude;
        // SignedArc measured from the cusp keeps the comparisons valid when a house crosses 0°.
        const double p1 = orvex::SignedArc(from, m.HousePoint(1, cusp, 1));
        const double p2 = orvex::SignedArc(from, m.HousePoint(1, cusp, 2));
        EXPECT_GT(p1, 0) << cusp;
        EXPECT_GT(p2, p1) << cusp;
        EXPECT_LT(p2, orvex::SignedArc(from, to)) << cusp;
    }
    // With houses switched off, the intermediate points return -1.
    m.SetHousesMode(1, 1);
    EXPECT_EQ(m.GetObjectValue(1, 213, 1), -1.0);
}

TEST_F(ModelCompute, SolarReturnAndChronocrators) {
    TManModel m(Files.Setup());
    // Born 2000-06-15 12:00 at Greenwich (zone 0).
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 2000, 6, 15, 12, 0, 0, 0, 51.5, 0, 0, "", "", 0));
    const TMomentRec natal = m.Chart(0)->Moment;
    const TMomentRec same = m.SolarReturn(natal);
    // 1e-3 day is about 86 seconds.
    EXPECT_NEAR(same.JD, natal.JD, 1e-3);
    TBodyPos p{};
    GetKoord(0, p, same.JD);
    // 1/28800° is 0.125". The position GetKoord gives for body 0 at the return moment is checked
    // against chart 0's object 101.
    EXPECT_LT(std::fabs(orvex::SignedArc(m.Chart(0)->Object(101)->Longitude, p.Lon)), 1.0 / 28800.0);

    struct Row {
        const char* name;
        int year, month, day;
        int yearOfLife, cycleBody, cycle14, cycle24A, cycle24B, cycle5;
    };
    // The first two rows differ by two days around the return near 15 June 2011, so every change
    // between them comes from crossing that return.
    const Row rows[] = {
        {"day before the 11th return: still year 11", 2011, 6, 14, 11, 103, 10, 1, 10, 0},
        {"day after it: year 12, y = 11 gives 211", 2011, 6, 16, 12, 103, 211, 0, 11, 1},
        {"y = 25 gives 311", 2025, 6, 16, 26, 101, 311, 10, 1, 0},
        {"before birth", 1995, 6, 16, 5, 102, 4, 7, 4, 4},
    };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(m.SetChartData(2, KindTransit, r.year, r.month, r.day, 12, 0, 0, 0, 51.5, 0, 0, "", "", 0));
        const TChronoNumbers n = m.ChronoNumbers(2);
        EXPECT_EQ(n.YearOfLife, r.yearOfLife);
        EXPECT_EQ(n.CycleBody, r.cycleBody);
        EXPECT_EQ(n.Cycle14, r.cycle14);
        EXPECT_EQ(n.Cycle24A, r.cycle24A);
        EXPECT_EQ(n.Cycle24B, r.cycle24B);
        EXPECT_EQ(n.Cycle5, r.cycle5);
    }
    // One day after the return: day 1 of month 0; one day before it: the last month.
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2011, 6, 16, 12, 0, 0, 0, 51.5, 0, 0, "", "", 0));
    // The day after the return starts month 0, and the day before it is month 11.
    EXPECT_EQ(m.ChronoNumbers(2).Month30, 0);
    EXPECT_LE(m.ChronoNumbers(2).Day14, 1);
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2011, 6, 14, 12, 0, 0, 0, 51.5, 0, 0, "", "", 0));
    EXPECT_EQ(m.ChronoNumbers(2).Month30, 11);
}

TEST_F(ModelCompute, EclipsesNearTheChart) {
    TManModel m(Files.Setup());
    struct Row {
        const char* name;
        int year, month, day;
        double zone;
        int glyph;          // 0: none
        double maximumUT;   // Julian day of the maximum (NASA eclipse catalogue)
    };
    const Row rows[] = {
        // Total solar eclipse 1999-08-11, greatest eclipse 11:03:05 UT (JD 2451401.9605).
        {"solar, two days before", 1999, 8, 9, 2.0, 0xA8, 2451401.9605},
        // Total lunar eclipse 2000-01-21, greatest 04:43:34 UT (JD 2451564.6969).
        {"lunar, one day after", 2000, 1, 22, 0.0, 0xA9, 2451564.6969},
        {"none within three days", 2000, 3, 1, 0.0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(m.SetChartData(1, KindNatal, r.year, r.month, r.day, 12, 0, 0, 0, 50, 10, r.zone, "", "", 0));
        TMomentRec when{};
        // Both outputs are given sentinel values, so the test can tell an untouched moment from a
        // written one and confirm that the glyph is cleared.
        when.Year = 1234;
        QString glyph = "x";
        m.NextEclipse(1, when, glyph);
        if (!r.glyph) {
            EXPECT_TRUE(glyph.isEmpty());
            EXPECT_EQ(when.Year, 1234);
            continue;
        }
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_EQ(glyph.at(0).unicode(), r.glyph);
        // The moment is local time at the chart's place; tolerance 2 minutes.
        EXPECT_NEAR(when.JD - r.zone / 24.0, r.maximumUT, 2.0 / 1440.0);
    }
}

TEST_F(ModelCompute, Texts) {
    TManModel m(Files.Setup());
    struct Row {
        const char* name;
        int year, month, day, hour;
        double zone;
        int calendar;
        const char* weekday;
        const char* date;
    };
    // At 01:05 local, zone +3 is 22:05 UT on the previous day; at 23:05 local, zone -5 is 04:05 UT
    // on the next day. The text must show the local date. Astronomical year -43 is shown as 44
    // before the era.
    const Row rows[] = {
        {"local date, not the UT date (east)", 2000, 1, 1, 1, 3.0, 0, "суббота", "01.01.2000"},
        {"local date, not the UT date (west)", 1999, 12, 31, 23, -5.0, 0, "пятница", "31.12.1999"},
        {"old style before the era", -43, 3, 15, 12, 0.0, 1, nullptr, "15.03.44(до н.э.)(с.стиль)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Minute 5 and second 9 are fixed, so only the zero-padded hour varies in the time text.
        ASSERT_TRUE(m.SetChartData(1, KindNatal, r.year, r.month, r.day, r.hour, 5, 9, r.calendar, 41.9, 12.5, r.zone, "", "", 0));
        if (r.weekday) EXPECT_EQ(m.WeekdayText(1), QString::fromUtf8(r.weekday));
        EXPECT_EQ(m.ChartDateText(1), QString::fromUtf8(r.date));
        EXPECT_EQ(m.ChartTimeText(1), QString("%1:05:09").arg(r.hour, 2, 10, QChar('0')));
    }
    m.SetFamily(1, "Иванов");
    // The caption reads chart 1 as last entered, which is the old-style row, plus the family set
    // just above.
    EXPECT_EQ(m.ChartCaption(1), QStringLiteral("Гороскоп рождения - Иванов 15.03.44(до н.э.)(с.стиль)  12:05:09"));
    EXPECT_TRUE(m.SolarDayText(1).endsWith(" солн.день"));
    EXPECT_TRUE(m.LunarDayText(1).endsWith(" лун.день"));
    // The lunar day is the number before the first space.
    const int lunarDay = m.LunarDayText(1).section(' ', 0, 0).toInt();
    EXPECT_GE(lunarDay, 1);
    EXPECT_LE(lunarDay, 30);
    TChartObject o;
    o.Id = 102;
    o.Longitude = 75.5;
    // 75.5° is 15.5° into the third sign, which is written as 15°30'00".
    EXPECT_EQ(m.ObjectPositionText(o), QStringLiteral("15°30'00\" obj102"));
    // Row 6 holds no chart, so its caption is empty.
    EXPECT_EQ(m.ChartCaption(6), QString());
}

}  // namespace
