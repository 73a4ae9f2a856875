// The lunar day and the engine's own new-moon and moonrise formulas behind it, checked against
// the Swiss Ephemeris.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <swephexp.h>

#include "danplasa_moon.h"
#include "moment_fixture.h"
#include "sferon.h"

namespace {

using sferon::MoonriseHour;
using sferon::NewMoon;

double LocalJd(int y, int m, int d, double hour) {
    TMomentRec r{};
    r.Year = y;
    r.Month = m;
    r.Day = d;
    r.Time = hour;
    return julday(r);
}

// Sun-Moon elongation brought to zero by Newton steps on swe_calc_ut (Moshier).
double ReferenceConjunction(double jd) {
    for (int i = 0; i < 8; ++i) {
        double sun[6], moon[6];
        char serr[AS_MAXCH];
        swe_calc_ut(jd, SE_SUN, SEFLG_MOSEPH | SEFLG_SPEED, sun, serr);
        swe_calc_ut(jd, SE_MOON, SEFLG_MOSEPH | SEFLG_SPEED, moon, serr);
        jd -= std::remainder(moon[0] - sun[0], 360.0) / (moon[3] - sun[3]);
    }
    return jd;
}

TEST(MoonDayTest, NewMoonIsTheConjunctionWithinThreeSeconds) {
    // One lunation in every 13 months from 1900 to 2140. The refinement stops at 1 arc second
    // of elongation, which the Moon covers relative to the Sun in about 2 s.
    double worst = 0;
    for (int i = 0; i < 220; ++i) {
        TMomentRec d{};
        Julian_Data(0, d, 2415030.0 + i * 400.3);
        bool found = false;
        const double got = NewMoon(d, found);
        ASSERT_TRUE(found);
        const double expected = ReferenceConjunction(got);
        EXPECT_NEAR(got, expected, 3.0 / 86400) << "lunation near JD " << d.JD;
        EXPECT_LT(std::fabs(got - julday(d)), 31);
        worst = std::max(worst, std::fabs(got - expected) * 86400);
    }
    RecordProperty("worst_new_moon_seconds", std::to_string(worst));
}

TEST(MoonDayTest, NewMoonWithoutPositionsStopsAndSaysSo) {
    for (int year : {100000, -100000, -2147483647}) {
        TMomentRec d{};
        d.Year = year;
        d.Month = 1;
        d.Day = 1;
        bool found = true;
        NewMoon(d, found);
        EXPECT_FALSE(found) << year;
    }
}

// The formula takes the Moon's place at one instant of the day, not at its rising: against the
// Swiss Ephemeris rising (upper limb, refraction) it is off by up to 1.2 h (measured over 2024).
// Rises within 1.5 h of midnight may fall on the other side of it and are not compared.
TEST(MoonDayTest, MoonriseIsWithinAnHourAndAHalfOfTheEphemerisRising) {
    struct Row { const char* name; TPlaceRec p; };
    const Row rows[] = {{"Moscow +3", Place(3, 55.75, 37.62)},
                        {"London 0", Place(0, 51.5, -0.1)},
                        {"New York -5", Place(-5, 40.71, -74.0)},
                        {"Kamchatka +12", Place(12, 53.0, 158.65)},
                        {"Sydney +10", Place(10, -33.87, 151.21)}};
    for (const Row& r : rows) {
        for (int day = 0; day < 60; ++day) {
            const double midnight = LocalJd(2024, 1, 1, 0) + day;
            double geo[3] = {r.p.Longitude, r.p.Latitude, 0}, t = 0;
            char serr[AS_MAXCH];
            swe_rise_trans(midnight - r.p.TimeZone / 24, SE_MOON, nullptr, SEFLG_MOSEPH, SE_CALC_RISE, geo,
                           0, 0, &t, serr);
            const double expected = (t - (midnight - r.p.TimeZone / 24)) * 24;
            if (expected < 1.5 || expected > 22.5) continue;
            const double got = MoonriseHour(AtLocalJd(midnight, r.p.TimeZone), r.p);
            EXPECT_NEAR(got, expected, 1.5) << r.name << ", day " << day;
        }
    }
}

// Moscow, 2024. New moons: 10 March 12:00 and 6 July 01:57 local time. Moonrises from the
// formula: 10 March 07:15, 11 March 07:23, 6 July about 04:20.
TEST(MoonDayTest, LunarDayStartsAtTheNewMoonAndAdvancesAtEachMoonrise) {
    const TPlaceRec moscow = Place(3, 55.75, 37.62);
    struct Row { const char* name; double localJd; int expected; };
    const Row rows[] = {
        {"an hour before the new moon: new moon searched 20 days back", LocalJd(2024, 3, 10, 11), 30},
        {"after the new moon, after that day's moonrise", LocalJd(2024, 3, 10, 15), 1},
        {"next day before moonrise", LocalJd(2024, 3, 11, 7), 1},
        {"next day after moonrise", LocalJd(2024, 3, 11, 8), 2},
        {"a week on, after moonrise", LocalJd(2024, 3, 17, 12), 8},
        {"new moon before that day's moonrise: between them", LocalJd(2024, 7, 6, 3), 1},
        {"new moon before that day's moonrise: after the rise", LocalJd(2024, 7, 6, 6), 2},
    };
    for (const Row& r : rows) EXPECT_EQ(MoonDay(AtLocalJd(r.localJd, 3), moscow), r.expected) << r.name;
}

// Over a whole lunation the day number rises by exactly one across each moonrise of the
// formula, east and west of Greenwich (west of it the evening rises must not be lost).
TEST(MoonDayTest, EveryMoonriseOfALunationAdvancesTheDay) {
    for (const TPlaceRec& p : {Place(3, 55.75, 37.62), Place(-5, 40.71, -74.0)}) {
        for (int day = 0; day < 30; ++day) {
            const double midnight = LocalJd(2024, 3, 12, 0) + day;
            const double rise = MoonriseHour(AtLocalJd(midnight, p.TimeZone), p);
            if (rise < 0.2 || rise > 23.8) continue;
            const int before = MoonDay(AtLocalJd(midnight + (rise - 0.1) / 24, p.TimeZone), p);
            const int after = MoonDay(AtLocalJd(midnight + (rise + 0.1) / 24, p.TimeZone), p);
            EXPECT_EQ(after, before + 1) << "zone " << p.TimeZone << ", day " << day << ", rise " << rise;
            EXPECT_GE(before, 1);
            EXPECT_LE(after, 30);
        }
    }
}

TEST(MoonDayTest, UnusableInputsGiveZero) {
    const TPlaceRec moscow = Place(3, 55.75, 37.62);
    TPlaceRec nanLat = moscow, infZone = moscow;
    nanLat.Latitude = NAN;
    infZone.TimeZone = INFINITY;
    const TMomentRec good = AtLocalJd(LocalJd(2024, 3, 17, 12), 3);
    TMomentRec nanJd = good, farYear = good, nanTime = good;
    nanJd.JD = NAN;
    nanTime.Time = NAN;
    farYear.Year = 100000;
    farYear.JD = 2451545 + 98000 * 365.25;
    TMomentRec yearAhead = good;
    yearAhead.Year += 1;
    struct Row { const char* name; TMomentRec d; TPlaceRec p; };
    const Row rows[] = {{"NaN latitude", good, nanLat},   {"infinite zone", good, infZone},
                        {"NaN Julian day", nanJd, moscow}, {"NaN time", nanTime, moscow},
                        {"year 100000", farYear, moscow},  {"civil year one ahead of the Julian day", yearAhead, moscow}};
    for (const Row& r : rows) EXPECT_EQ(MoonDay(r.d, r.p), 0) << r.name;

    TPlaceRec beyondPole = moscow;
    beyondPole.Latitude = 120;
    const int polar = MoonDay(good, beyondPole);
    EXPECT_TRUE(polar >= -1 && polar <= 31) << polar;
}

}  // namespace
