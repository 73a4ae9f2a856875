// Sunrise, sunset and transits (Vosh_gelios), the new-year sunrise (Novruz) and the solar day,
// checked against the Swiss Ephemeris called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <swephexp.h>

#include "moment_fixture.h"
#include "sferon.h"

namespace {

// A moment given by its local civil date and clock time.
TMomentRec Local(int y, int m, int d, double hour, double zone, int calendar = 0) {
    TMomentRec r{};
    r.Year = y;
    r.Month = m;
    r.Day = d;
    r.Time = hour;
    r.Calendar = calendar;
    // The local civil fields are read as a Julian day first, then Julian_Data fills the remaining
    // civil fields from it. JD is set last because Julian_Data also writes JD. Subtracting the
    // zone gives UT: at zone +3 and 15:30 local, JD is localJd - 0.125, which is 12:30 UT.
    const double localJd = julday(r);
    Julian_Data(calendar, r, localJd);
    r.JD = localJd - zone / 24;
    return r;
}

// Local clock hour of the first event of that kind after local midnight of the date.
double ReferenceClockHour(const TMomentRec& date, const TPlaceRec& p, int kind) {
    // Only Time is cleared, so julday gives the local midnight that opens the date. Subtracting
    // the zone turns it into the UT instant where the ephemeris search starts.
    TMomentRec midnight = date;
    midnight.Time = 0;
    const double from = julday(midnight) - p.TimeZone / 24;
    double geo[3] = {p.Longitude, p.Latitude, 0}, t = 0;
    char serr[AS_MAXCH];
    // swe_rise_trans returns 0 when it finds the event; kind goes straight in as its
    // rise/set/transit flag (1 rise, 2 set, 4 upper, 8 lower transit).
    EXPECT_EQ(swe_rise_trans(from, SE_SUN, nullptr, SEFLG_MOSEPH, kind, geo, 0, 0, &t, serr), 0);
    // Days after local midnight become clock hours, folded into [0, 24). An event 1.05 days after
    // midnight (25.2 h) reads 1.2.
    return std::fmod((t - from) * 24, 24.0);
}

// Place is called as zone, latitude, longitude throughout, as the polar rows below show with
// Place(3, r.lat, 30).
const TPlaceRec kMoscow = Place(3, 55.75, 37.62);

TEST(SunTest, EventsAreTheEphemerisTimesInLocalClockHours) {
    struct Row { const char* name; TPlaceRec p; int y, m, d, kind, calendar; };
    const Row rows[] = {
        {"Moscow sunrise", kMoscow, 2024, 3, 21, 1, 0},
        {"Moscow sunset", kMoscow, 2024, 3, 21, 2, 0},
        {"Moscow noon", kMoscow, 2024, 6, 1, 4, 0},
        {"Moscow midnight", kMoscow, 2024, 6, 1, 8, 0},
        {"Sydney sunrise", Place(10, -33.87, 151.21), 2024, 12, 1, 1, 0},
        {"New York sunset", Place(-5, 40.71, -74.0), 2024, 1, 15, 2, 0},
        {"zone +3 at 60 W: sunset after local midnight wraps down", Place(3, 10, -60), 2024, 5, 5, 2, 0},
        {"zone -10 at 179 E: sunset before 0 h wraps up", Place(-10, 10, 179), 2024, 5, 5, 2, 0},
        {"Julian calendar date", kMoscow, 1700, 4, 1, 1, 1},
    };
    for (const Row& r : rows) {
        // The clock time 15:30 is arbitrary: the reference counts from local midnight of the date,
        // so any hour of the same local date must give the same answer.
        const TMomentRec d = Local(r.y, r.m, r.d, 15.5, r.p.TimeZone, r.calendar);
        const double got = Vosh_gelios(d, r.p, r.kind);
        EXPECT_NEAR(got, ReferenceClockHour(d, r.p, r.kind), 1e-6) << r.name;
        // The upper bound includes 24, the hour used for a sunset that never comes on a polar day.
        EXPECT_TRUE(got >= 0 && got <= 24) << r.name;
    }
    // Zone +3 at 60 W puts clocks far ahead of the Sun, so the sunset falls after local midnight
    // and is reported in the early hours. Zone -10 at 179 E puts it before local midnight, so it
    // comes out late in the evening.
    EXPECT_NEAR(Vosh_gelios(Local(2024, 5, 5, 0, 3), Place(3, 10, -60), 2), 1.2, 0.2);
    EXPECT_NEAR(Vosh_gelios(Local(2024, 5, 5, 0, -10), Place(-10, 10, 179), 2), 20.2, 0.2);
}

TEST(SunTest, PolarDayAndNightHaveDocumentedHours) {
    struct Row { const char* name; double lat; int m, d; bool polarDay; };
    const Row rows[] = {{"80 N in June", 80, 6, 21, true},     {"80 S in December", -80, 12, 21, true},
                        {"North pole in June", 90, 6, 1, true}, {"80 N in December", 80, 12, 21, false},
                        {"80 S in June", -80, 6, 21, false},    {"beyond the pole, 95 N in June", 95, 6, 1, true},
                        // Within a degree of the horizon: decided by the ephemeris's own search.
                        {"67.5 N in June", 67.5, 6, 21, true},   {"67.5 N in December", 67.5, 12, 21, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Zone and longitude are held fixed, so only latitude and date decide between polar day,
        // polar night and an ordinary day.
        const TPlaceRec p = Place(3, r.lat, 30);
        const TMomentRec d = Local(2024, r.m, r.d, 12, 3);
        const double rise = Vosh_gelios(d, p, 1), set = Vosh_gelios(d, p, 2);
        if (r.polarDay) {
            EXPECT_EQ(rise, 0.0);
            EXPECT_EQ(set, 24.0);
        } else {  // a day of no length at the upper transit
            // On a polar night, rise and set coincide at the upper transit (kind 4), not at a
            // fixed hour.
            EXPECT_EQ(rise, set);
            EXPECT_NEAR(rise, Vosh_gelios(d, p, 4), 1e-9);
            EXPECT_NEAR(rise, ReferenceClockHour(d, p, SE_CALC_MTRANSIT), 1e-6);
        }
    }
}

TEST(SunTest, UnusableInputsGiveFixedHours) {
    const TMomentRec d = Local(2024, 3, 21, 12, 3);
    TPlaceRec nanLat = kMoscow, infZone = kMoscow, nanLon = kMoscow;
    nanLat.Latitude = NAN;
    infZone.TimeZone = INFINITY;
    nanLon.Longitude = NAN;
    // A NaN latitude or longitude, or an infinite zone, gives the same fixed hours for each kind:
    // 6, 18, 12 and 0.
    for (const TPlaceRec& p : {nanLat, infZone, nanLon}) {
        EXPECT_EQ(Vosh_gelios(d, p, 1), 6.0);
        EXPECT_EQ(Vosh_gelios(d, p, 2), 18.0);
        EXPECT_EQ(Vosh_gelios(d, p, 4), 12.0);
        EXPECT_EQ(Vosh_gelios(d, p, 8), 0.0);
    }
    // Only Year is changed. JD stays at the 2024 instant, so these rows differ from d in the Year
    // field alone.
    for (int year : {100000, -100000, 2147483647}) {  // beyond the ephemeris
        TMomentRec far = d;
        far.Year = year;
        EXPECT_EQ(Vosh_gelios(far, kMoscow, 1), 6.0) << year;
        EXPECT_EQ(Vosh_gelios(far, kMoscow, 2), 18.0) << year;
    }
    // Only kinds 1, 2, 4 and 8 give events. The combination 3, the next flag 16, and negative or
    // oversized values all give 0.
    for (int kind : {0, 3, 16, -1, 65536}) EXPECT_EQ(Vosh_gelios(d, kMoscow, kind), 0.0) << kind;
}

// The vernal equinox from the Swiss Ephemeris: the Sun's apparent longitude at 0 (Newton steps
// on swe_calc_ut), and the new year from swe_rise_trans, independently of the library.
double ReferenceNewYearSunrise(int year, const TPlaceRec& p, bool& nextDay) {
    // The starting guess steps whole mean tropical years from a JD near the March 2000 equinox.
    double j = 2451623.8 + (year - 2000) * 365.2422;
    for (int i = 0; i < 10; ++i) {
        double xx[6];
        char serr[AS_MAXCH];
        swe_calc_ut(j, SE_SUN, SEFLG_MOSEPH | SEFLG_SPEED, xx, serr);
        // Newton step: remainder puts the longitude in [-180, 180] around 0, and dividing by the
        // speed in degrees per day gives the correction in days.
        j -= std::remainder(xx[0], 360.0) / xx[3];
    }
    // Adding the zone gives a local JD. Since Julian days turn at noon, floor(x + 0.5) - 0.5 is
    // the local midnight of the equinox's date.
    const double localMidnight = std::floor(j + p.TimeZone / 24 + 0.5) - 0.5;
    double geo[3] = {p.Longitude, p.Latitude, 0}, rise = 0;
    char serr[AS_MAXCH];
    swe_rise_trans(localMidnight - p.TimeZone / 24, SE_SUN, nullptr, SEFLG_MOSEPH, 1, geo, 0, 0, &rise, serr);
    // An equinox after that morning's sunrise moves the new year to the next sunrise. Moscow 2025,
    // with the equinox at noon, takes this branch.
    nextDay = j > rise;
    if (nextDay)
        swe_rise_trans(localMidnight + 1 - p.TimeZone / 24, SE_SUN, nullptr, SEFLG_MOSEPH, 1, geo, 0, 0,
                       &rise, serr);
    return rise;
}

TEST(SunTest, NewYearIsTheFirstSunriseAfterTheEquinox) {
    // Equinoxes: 2023-03-20 21:24 UT, 2024-03-20 03:06 UT, 2025-03-20 09:01 UT.
    struct Row { const char* name; int year; TPlaceRec p; bool nextDay; };
    const Row rows[] = {
        {"Moscow 2024: equinox 06:06 before sunrise, same day", 2024, kMoscow, false},
        {"New York 2024: equinox 22:06 the evening before", 2024, Place(-5, 40.71, -74.0), true},
        {"Moscow 2025: equinox at noon, next day", 2025, kMoscow, true},
        {"Tashkent 2023: equinox 02:24 local, same day", 2023, Place(5, 41.3, 69.3), false},
        {"Sydney 2024", 2024, Place(10, -33.87, 151.21), true},
    };
    for (const Row& r : rows) {
        bool nextDay = false;
        const double expected = ReferenceNewYearSunrise(r.year, r.p, nextDay);
        // The expected flag pins each row to its branch, so the table keeps exercising both the
        // same-day and the next-day cases.
        EXPECT_EQ(nextDay, r.nextDay) << r.name << ": the row no longer tests its branch";
        // Novruz is given a June date of the wanted year and returns the UT Julian day of the
        // new-year sunrise.
        const double got = Novruz(Local(r.year, 6, 1, 12, r.p.TimeZone), r.p);
        // Source: Swiss Ephemeris (Moshier); tolerance 0.1 s.
        EXPECT_NEAR(got, expected, 1e-6) << r.name << ": got " << got << " expected " << expected;
    }
}

TEST(SunTest, SolarDayCountsThirtyDayMonthsFromTheNewYearSunrise) {
    // Adding the zone of +3 hours turns the UT Julian day into the local Julian day, which the day
    // arithmetic below works in.
    const double n = Novruz(Local(2024, 6, 1, 12, 3), kMoscow) + 3.0 / 24;  // local JD
    const double day0 = std::floor(n + 0.5) - 0.5;  // local midnight opening new-year day
    const double minute = 1.0 / 1440;
    struct Row { const char* name; double localJd; int expected; };
    // Days change at sunrise, not at midnight. Day numbers run 1..30 within each month, and days
    // past the 360th of the old year are negative: day 361 is -1, so day 365 is -5.
    const Row rows[] = {
        {"new-year day, a minute after sunrise", n + minute, 1},
        {"new-year day, a minute before sunrise: last year's 365th day", n - minute, -5},
        {"day 2 before its sunrise is still day 1", day0 + 1 + 2.0 / 24, 1},
        {"day 2 at noon", day0 + 1.5, 2},
        {"day 30 at noon", day0 + 29.5, 30},
        {"day 31 at noon", day0 + 30.5, 1},
        {"day 360 at noon", day0 + 359.5, 30},
        {"day 361 at noon", day0 + 360.5, -1},
        {"day 362 at noon", day0 + 361.5, -2},
    };
    for (const Row& r : rows) EXPECT_EQ(SolarDay(AtLocalJd(r.localJd, 3), kMoscow), r.expected) << r.name;
}

TEST(SunTest, SolarDayOnPolarNightTurnsAtNoonAndUnusableInputsGiveZero) {
    // At 80 N in December the sunrise is put at the upper transit (about 12:58 at 30 E, zone +3).
    const TPlaceRec arctic = Place(3, 80, 30);
    // 09:00 lies before the transit and 14:00 after it, so the two moments fall on consecutive
    // solar days.
    const int before = SolarDay(Local(2024, 12, 21, 9, 3), arctic);
    const int after = SolarDay(Local(2024, 12, 21, 14, 3), arctic);
    EXPECT_EQ(after, before + 1);

    TPlaceRec nanZone = kMoscow;
    nanZone.TimeZone = NAN;
    TMomentRec farFuture = Local(2024, 6, 1, 12, 3);
    farFuture.Year = 100000;
    // Both Year and JD are moved about 98000 years past J2000, so this record is consistent but
    // far outside the ephemeris.
    farFuture.JD = 2451545 + 98000 * 365.25;
    TMomentRec nanJd = Local(2024, 6, 1, 12, 3);
    nanJd.JD = NAN;
    EXPECT_EQ(SolarDay(Local(2024, 6, 1, 12, 3), nanZone), 0);
    EXPECT_EQ(SolarDay(farFuture, kMoscow), 0);
    EXPECT_EQ(SolarDay(nanJd, kMoscow), 0);
    TMomentRec yearAhead = Local(2024, 6, 1, 12, 3);
    // Year runs two ahead of the unchanged JD, so the fields of the record disagree.
    yearAhead.Year += 2;
    EXPECT_EQ(SolarDay(yearAhead, kMoscow), 0);
    // Novruz still returns a finite number for inputs on which SolarDay gives 0.
    EXPECT_TRUE(std::isfinite(Novruz(farFuture, kMoscow)));
    EXPECT_TRUE(std::isfinite(Novruz(Local(2024, 6, 1, 12, 3), nanZone)));
}

}  // namespace

// Answers are kept for the last few days asked for: asked again in any order, over more days,
// places and kinds than are kept, each is still that day's own, the same as the Swiss
// Ephemeris called directly.
TEST(SunTest, KeptAnswersBelongToTheirOwnDayPlaceAndKind) {
    struct Ask {
        TMomentRec Date;
        TPlaceRec Place;
        int Kind;
    };
    std::vector<Ask> asks;
    // These places differ from Moscow by 0.01 degree of longitude, 0.01 degree of latitude, or the
    // zone alone, so each kept answer must be told apart by every field.
    const TPlaceRec places[] = {kMoscow, Place(3, 55.75, 37.63), Place(3, 55.76, 37.62), Place(5, 55.75, 37.62)};
    // 3 days, 4 places and 2 kinds make 24 asks.
    for (int day = 1; day <= 3; ++day)
        for (const TPlaceRec& p : places)
            for (int kind : {SE_CALC_RISE, SE_CALC_SET})
                asks.push_back({Local(1990, 5, day, 12, p.TimeZone), p, kind});
    std::vector<double> first;
    for (const Ask& a : asks) first.push_back(Vosh_gelios(a.Date, a.Place, a.Kind));
    // The reverse walk asks again in the opposite order. The i-- > 0 form stops after index 0
    // without an unsigned underflow.
    for (size_t i = asks.size(); i-- > 0;) {
        const Ask& a = asks[i];
        EXPECT_EQ(Vosh_gelios(a.Date, a.Place, a.Kind), first[i]) << i;
        // Besides matching the first answer exactly, each value must be within one second of the
        // direct ephemeris result.
        EXPECT_NEAR(first[i], ReferenceClockHour(a.Date, a.Place, a.Kind), 1.0 / 3600) << i;
    }
}
