// Julian days, civil dates, week days, moving dates and sidereal time.
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "danplasa.h"
#include "ephemeris_fixture.h"
#include "sferon.h"

namespace {

TMomentRec Moment(int32_t year, int month, int day, double time, int32_t calendar) {
    TMomentRec d{};
    d.Year = year;
    d.Month = static_cast<uint16_t>(month);
    d.Day = static_cast<uint16_t>(day);
    d.Time = time;
    d.Calendar = calendar;
    return d;
}

struct CivilCase {
    const char* name;
    double jd;
    int32_t style;
    int32_t year;
    int month, day, hour, minute, second;
};

// Seconds come out rounded to the nearest second through the added half second.
const CivilCase kCivilCases[] = {
    {"J2000_noon", 2451545.0, 0, 2000, 1, 1, 12, 0, 0},
    {"0_6s_before_minute_shows_59", 2451545.0 + (60.0 - 0.6) / 86400.0, 0, 2000, 1, 1, 12, 0, 59},
    {"0_4s_before_minute_shows_whole_minute", 2451545.0 + (60.0 - 0.4) / 86400.0, 0, 2000, 1, 1, 12, 1, 0},
    {"0_4s_before_midnight_rolls_the_date", 2451545.5 - 0.4 / 86400.0, 0, 2000, 1, 2, 0, 0, 0},
    {"julian_style_reform_eve", 2299160.5, 1, 1582, 10, 5, 0, 0, 0},
    {"gregorian_style_reform_day", 2299160.5, 0, 1582, 10, 15, 0, 0, 0},
    {"year_0_is_1_BC", 1721059.5, 0, 0, 1, 1, 0, 0, 0},
    {"year_minus_1_is_2_BC", 1721058.5, 0, -1, 12, 31, 0, 0, 0},
    {"negative_year", 0.0, 1, -4712, 1, 1, 12, 0, 0},
};

class CivilDate : public ::testing::TestWithParam<CivilCase> {};

TEST_P(CivilDate, FromJulianDay) {
    const CivilCase& c = GetParam();
    TMomentRec d{};
    Julian_Data(c.style, d, c.jd);
    EXPECT_EQ(d.Year, c.year);
    EXPECT_EQ(d.Month, c.month);
    EXPECT_EQ(d.Day, c.day);
    EXPECT_EQ(d.Hour, c.hour);
    EXPECT_EQ(d.Minute, c.minute);
    EXPECT_EQ(d.Second, c.second);
    EXPECT_EQ(d.Calendar, c.style);
    EXPECT_EQ(d.JD, c.jd);
    // And back: julday of the civil fields gives the instant plus the half second kept in Time.
    EXPECT_NEAR(julday(d), c.jd + 0.5 / 86400.0, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Cases, CivilDate, ::testing::ValuesIn(kCivilCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CivilDate, TimeKeepsTheAddedHalfSecond) {
    TMomentRec d{};
    Julian_Data(0, d, 2451545.0);
    EXPECT_NEAR(d.Time, 12.0 + 0.5 / 3600.0, 2e-8);  // a JD near 2.4e6 resolves 4e-5 s
}

TEST(JulianDay, CalendarChosenByTheCaller) {
    // 5 October 1582 old style is 15 October 1582 new style; any nonzero style is Julian.
    EXPECT_EQ(julday(Moment(1582, 10, 5, 0, 1)), julday(Moment(1582, 10, 15, 0, 0)));
    EXPECT_EQ(julday(Moment(1582, 10, 5, 0, 7)), julday(Moment(1582, 10, 5, 0, 1)));
    EXPECT_EQ(julday(Moment(2000, 1, 1, 12, 0)), 2451545.0);
    EXPECT_EQ(julday(Moment(-4712, 1, 1, 12, 1)), 0.0);
    // Zone is not applied and Hour/Minute/Second are not read.
    TMomentRec d = Moment(2000, 1, 1, 12, 0);
    d.Hour = 3;
    d.Minute = 33;
    EXPECT_EQ(julday(d), 2451545.0);
}

TEST(WeekDay, MondayIsZero) {
    EXPECT_EQ(day_of_week(2451545.0), 5);  // Saturday 1 January 2000
    EXPECT_EQ(day_of_week(2451547.0), 0);  // Monday
    EXPECT_EQ(day_of_week(2451546.0), 6);  // Sunday
}

struct IncDayCase {
    const char* name;
    double zone;
    int32_t days;
};

const IncDayCase kIncDayCases[] = {
    {"zero_days_east", 3.0, 0}, {"forward_east", 5.5, 10}, {"backward_west", -8.0, -400},
    {"zero_days_west_across_midnight", -11.0, 0},
};

class IncDayTest : public ::testing::TestWithParam<IncDayCase> {};

TEST_P(IncDayTest, MovesLocalCivilDateAndKeepsJdInUt) {
    const IncDayCase& c = GetParam();
    TPlaceRec place{};
    place.TimeZone = c.zone;
    // Local 2024-02-28 23:30:00 at that zone.
    TMomentRec d = Moment(2024, 2, 28, 23.5, 0);
    d.JD = julday(d) - c.zone / 24.0;
    const TMomentRec before = d;
    TMomentRec out{};
    IncDay(d, place, c.days, out);
    EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0) << "input record modified";
    EXPECT_NEAR(out.JD, d.JD + c.days, 1e-9);
    TMomentRec expected{};
    Julian_Data(0, expected, julday(Moment(2024, 2, 28, 23.5, 0)) + c.days);
    EXPECT_EQ(out.Year, expected.Year);
    EXPECT_EQ(out.Month, expected.Month);
    EXPECT_EQ(out.Day, expected.Day);
    EXPECT_EQ(out.Hour, 23);
    EXPECT_EQ(out.Minute, 30);
    EXPECT_EQ(out.Second, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IncDayTest, ::testing::ValuesIn(kIncDayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncDayTest, SameRecordAsInputAndOutput) {
    TPlaceRec place{};
    place.TimeZone = 2.0;
    TMomentRec d = Moment(2024, 12, 31, 12.0, 0);
    d.JD = julday(d) - 2.0 / 24.0;
    const double jd = d.JD;
    IncDay(d, place, 1, d);
    EXPECT_EQ(d.Year, 2025);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, 1);
    EXPECT_NEAR(d.JD, jd + 1.0, 1e-9);
}

// Reference: Astronomical Almanac, GAST at 2000 January 1 12h UT = 18h41m49.7s; the
// tolerance of 0.0001 h is that of the published figure.
TEST(SiderealTime, J2000) { EXPECT_NEAR(sidtime(2451545.0), 18.69714, 1e-4); }

// The same sidereal time formula evaluated with the nutation of Swiss Ephemeris switched to
// its IAU 1980 model. A wrong or missing term of the nutation table, down to the smallest
// coefficient of 0.0001", moves the equation of the equinoxes by up to 1.7e-9 h; the two agree
// within 5e-10 h over 3000 moments from 1800 to 2200.
TEST(SiderealTime, MatchesFormulaWithSwissEphemerisNutation) {
    swe_set_ephe_path(nullptr);
    swe_set_astro_models(const_cast<char*>("0,0,0,1"), 0);  // nutation IAU 1980
    std::mt19937_64 rng(20240601);
    std::uniform_real_distribution<double> jdDist(2378496.5, 2524593.5);
    double worst = 0, worstJd = 0;
    for (int i = 0; i < 3000; ++i) {
        const double jd = jdDist(rng);
        const double et = jd + swe_deltat(jd);
        double x[6];
        char err[256];
        ASSERT_GE(swe_calc(et, SE_ECL_NUT, 0, x, err), 0) << err;
        const double dpsi = x[2], epsTrue = x[0];
        double j0 = std::trunc(jd), f = jd - j0;
        if (f < 0.5) {
            j0 -= 0.5;
            f += 0.5;
        } else {
            j0 += 0.5;
            f -= 0.5;
        }
        const double t0 = (j0 - 2451545.0) / 36525.0;
        const double gmst0 = 24110.54841 + 8640184.812866 * t0 + 0.093104 * t0 * t0 - 6.2e-6 * t0 * t0 * t0;
        const double r = 1 + (8640184.812866 + 0.186208 * t0 - 1.86e-5 * t0 * t0) / (36525.0 * 86400.0);
        double s = r * f * 86400.0 + gmst0 + 240.0 * dpsi * std::cos(epsTrue * M_PI / 180.0);
        double hours = std::fmod(s / 3600.0, 24.0);
        if (hours < 0) hours += 24.0;
        double diff = std::fabs(sidtime(jd) - hours);
        diff = std::min(diff, 24.0 - diff);
        if (diff > worst) {
            worst = diff;
            worstJd = jd;
        }
    }
    swe_set_astro_models(const_cast<char*>("0,0,0,0,0,0,0,0"), 0);
    UseDataDirEphemeris();
    EXPECT_LT(worst, 5e-10) << "largest difference " << worst << " h at JD " << worstJd;
}

// Reference: Swiss Ephemeris with its IAU 1980 nutation model, compared term by term through
// the sums: equal within 1e-6" (the smallest coefficient of the series is 1e-4") from 1000 BC
// to AD 3000, where the mean anomalies grow large.
TEST(Nutation, MatchesSwissEphemerisIau1980) {
    swe_set_ephe_path(nullptr);
    swe_set_astro_models(const_cast<char*>("0,0,0,1"), 0);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> etDist(1356183.5, 2817151.5);
    double worstPsi = 0, worstEps = 0;
    for (int i = 0; i < 3000; ++i) {
        const double et = etDist(rng);
        double x[6];
        char err[256];
        ASSERT_GE(swe_calc(et, SE_ECL_NUT, 0, x, err), 0) << err;
        double dpsi = 0, deps = 0;
        sferon::Nutation(et, dpsi, deps);
        worstPsi = std::max(worstPsi, std::fabs(dpsi - x[2]) * 3600.0);
        worstEps = std::max(worstEps, std::fabs(deps - x[3]) * 3600.0);
    }
    swe_set_astro_models(const_cast<char*>("0,0,0,0,0,0,0,0"), 0);
    UseDataDirEphemeris();
    EXPECT_LT(worstPsi, 1e-6) << "largest difference in longitude, arcseconds";
    EXPECT_LT(worstEps, 1e-6) << "largest difference in obliquity, arcseconds";
}

TEST(Nutation, ValuesAtJ2000) {
    double dpsi = 0, deps = 0;
    sferon::Nutation(2451545.0 + 64.0 / 86400.0, dpsi, deps);
    EXPECT_NEAR(dpsi * 3600.0, -13.92, 0.01);
    // Equation of the equinoxes -0.85 s.
    EXPECT_NEAR(240.0 * dpsi * std::cos(23.4393 * M_PI / 180.0), -0.85, 0.01);
}

TEST(MeanObliquity, J2000) {
    // IAU 1976: 23 26' 21.448" at J2000.
    EXPECT_NEAR(sferon::MeanObliquity(2451545.0), 84381.448 / 3600.0, 1e-12);
}

// Absurd instants return at once with documented values and never crash.
TEST(TimeExports, AbsurdInputs) {
    for (double jd : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 1.000001e8}) {
        EXPECT_EQ(sidtime(jd), 0.0) << jd;
        TMomentRec d{};
        Julian_Data(0, d, jd);
        EXPECT_GE(d.Month, 1);
        EXPECT_LE(d.Month, 12);
        const int w = day_of_week(jd);
        EXPECT_GE(w, 0);
        EXPECT_LE(w, 6);
    }
    for (int32_t year : {100000, -100000}) {
        const TMomentRec d = Moment(year, 6, 15, 12.0, 0);
        const double jd = julday(d);
        ASSERT_TRUE(std::isfinite(jd));
        const double st = sidtime(jd);
        EXPECT_GE(st, 0.0);
        EXPECT_LT(st, 24.0);
        TMomentRec back{};
        Julian_Data(0, back, jd);
        EXPECT_EQ(back.Year, year);
    }
    EXPECT_TRUE(std::isfinite(julday(Moment(2000, 1, 1, std::nan(""), 0))));
}

}  // namespace
