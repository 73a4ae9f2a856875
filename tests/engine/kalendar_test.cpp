// The cyclic calendar: year of the 32-year cycle, 30-day months from the new-year sunrise, and
// the 64 hours of 16 minutes that follow the Sun's quarters of the day.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "moment_fixture.h"
#include "sferon.h"

namespace {

const TPlaceRec kMoscow = Place(3, 55.75, 37.62);

double LocalMidnight(int y, int m, int d) {
    TMomentRec r{};
    r.Year = y;
    r.Month = m;
    r.Day = d;
    return julday(r);
}

TKalendarRec At(double localJd, const TPlaceRec& p = kMoscow) {
    TKalendarRec r{-9, -9, -9, -9, -9};
    Kalendar(AtLocalJd(localJd, p.TimeZone), p, r);
    return r;
}

std::string Text(const TKalendarRec& r) {
    return std::to_string(r.YearNo) + "/" + std::to_string(r.MonthNo) + "/" + std::to_string(r.DayNo) + " " +
           std::to_string(r.HourNo) + ":" + std::to_string(r.MinuteNo);
}

TEST(KalendarTest, YearMonthAndDayCountFromTheNewYearSunrise) {
    // Moscow 2024: the year opens at the sunrise of 20 March (Novruz).
    const TMomentRec june = AtLocalJd(LocalMidnight(2024, 6, 1) + 0.5, 3);
    const double n = Novruz(june, kMoscow) + 3.0 / 24;  // local Julian day
    const double day0 = std::floor(n + 0.5) - 0.5;
    const double second = 1.0 / 86400;
    struct Row { const char* name; double localJd; int year, month, day; };
    const Row rows[] = {
        {"a second after the new-year sunrise", n + 2 * second, 22, 0, 0},
        {"a second before it: the last day of the year before", n - 2 * second, 21, 12, -5},
        {"new-year day at noon", day0 + 0.5, 22, 0, 0},
        {"next day before sunrise is still the first day", day0 + 1 + 2.0 / 24, 22, 0, 0},
        {"day 31 at noon", day0 + 30.5, 22, 1, 0},
        {"day 360 at noon", day0 + 359.5, 22, 11, 29},
        {"day 361 at noon", day0 + 360.5, 22, 12, -1},
        {"day 362 at noon", day0 + 361.5, 22, 12, -2},
    };
    for (const Row& r : rows) {
        const TKalendarRec got = At(r.localJd);
        EXPECT_EQ(got.YearNo, r.year) << r.name << ": " << Text(got);
        EXPECT_EQ(got.MonthNo, r.month) << r.name << ": " << Text(got);
        EXPECT_EQ(got.DayNo, r.day) << r.name << ": " << Text(got);
    }
}

TEST(KalendarTest, YearOfTheCycleTurnsAtTheNewYear) {
    struct Row { const char* name; int y, m, d; int expected; };
    const Row rows[] = {{"year 18 after its new year", 18, 6, 1, 0},
                        {"year 17 after its new year", 17, 6, 1, 31},
                        {"year 18 before its new year", 18, 1, 10, 31},
                        {"year 50 after its new year", 50, 6, 1, 0},
                        {"year -14 after its new year", -14, 6, 1, 0},
                        {"year 2024 in January", 2024, 1, 10, 21}};
    for (const Row& r : rows) {
        TMomentRec d{};
        d.Year = r.y;
        d.Month = r.m;
        d.Day = r.d;
        d.Time = 12;
        d.Calendar = r.y < 1583 ? 1 : 0;
        const double localJd = julday(d);
        Julian_Data(d.Calendar, d, localJd);
        d.JD = localJd - 3.0 / 24;
        TKalendarRec got{};
        Kalendar(d, kMoscow, got);
        EXPECT_EQ(got.YearNo, r.expected) << r.name << ": " << Text(got);
    }
}

// The quarters from Vosh_gelios: at Moscow in June the lower transit falls just after local
// midnight (00:37), at New York in November just before it (23:40), which takes the other
// branches of the evening and the night.
TEST(KalendarTest, HoursFollowTheQuartersOfTheDay) {
    struct Site { const char* name; TPlaceRec p; double day; bool midnightBefore24; };
    const Site sites[] = {{"Moscow", kMoscow, LocalMidnight(2024, 6, 1), false},
                         {"New York", Place(-5, 40.71, -74.0), LocalMidnight(2024, 11, 3), true}};
    for (const Site& pl : sites) {
        const TMomentRec d = AtLocalJd(pl.day + 0.5, pl.p.TimeZone);
        const double rise = Vosh_gelios(d, pl.p, 1), noon = Vosh_gelios(d, pl.p, 4);
        const double set = Vosh_gelios(d, pl.p, 2), mid = Vosh_gelios(d, pl.p, 8);
        ASSERT_EQ(mid > 12, pl.midnightBefore24) << pl.name;
        const double s = 1.0 / 3600;  // a second, in hours
        struct Row { const char* name; double hour; int h, m; };
        const Row rows[] = {
            {"sunrise + 1 s: first hour and minute", rise + s, 0, 0},
            {"noon - 1 s: last morning hour", noon - s, 15, 15},
            {"noon + 1 s: first afternoon hour", noon + s, 16, 0},
            {"sunset - 1 s", set - s, 31, 15},
            {"sunset + 1 s: first evening hour", set + s, 32, 0},
            {"lower transit - 1 s: last evening hour", mid - s, 47, 15},
            {"lower transit + 1 s: first night hour", mid + s, 48, 0},
            {"sunrise - 1 s: last night hour", rise - s, 63, 15},
            {"midway between sunrise and noon", (rise + noon) / 2 + s, 8, 0},
        };
        for (const Row& r : rows) {
            const TKalendarRec got = At(pl.day + r.hour / 24, pl.p);
            EXPECT_EQ(got.HourNo, r.h) << pl.name << ", " << r.name << ": " << Text(got);
            EXPECT_EQ(got.MinuteNo, r.m) << pl.name << ", " << r.name << ": " << Text(got);
        }
    }
}

// Samples every 13 minutes of a day keep the documented ranges, also on polar days and nights
// and at a place whose clock is half a day off its mean solar time.
TEST(KalendarTest, AllDayRangesHoldAtAnyLatitude) {
    struct Row { const char* name; TPlaceRec p; int m, d, minHourSteps; };
    const Row rows[] = {{"Moscow, midsummer", kMoscow, 6, 21, 40},
                        {"75 N polar day", Place(3, 75, 30), 6, 21, 25},
                        {"75 N polar night", Place(3, 75, 30), 12, 21, 25},
                        {"75 S polar night", Place(3, -75, 30), 6, 21, 25},
                        // 13 hours off local mean time: all of the clock day is one "night".
                        {"zone +3 at 150 W", Place(3, 40, -150), 3, 1, 10}};
    for (const Row& r : rows) {
        int lastHour = -1, hourSteps = 0;
        for (int minute = 0; minute < 1440; minute += 13) {
            const TKalendarRec got = At(LocalMidnight(2024, r.m, r.d) + (minute + 0.5) / 1440, r.p);
            const std::string where = std::string(r.name) + " at minute " + std::to_string(minute) + ": " + Text(got);
            EXPECT_TRUE(got.HourNo >= 0 && got.HourNo <= 63) << where;
            EXPECT_TRUE(got.MinuteNo >= 0 && got.MinuteNo <= 15) << where;
            EXPECT_TRUE(got.MonthNo >= 0 && got.MonthNo <= 12) << where;
            EXPECT_TRUE(got.DayNo >= -6 && got.DayNo <= 29) << where;
            if (got.HourNo != lastHour) ++hourSteps;
            lastHour = got.HourNo;
        }
        EXPECT_GE(hourSteps, r.minHourSteps) << r.name;  // the hours do advance through the day
    }
}

TEST(KalendarTest, UnusableInputsGiveAnEmptyRecord) {
    TPlaceRec nanLat = kMoscow, infZone = kMoscow;
    nanLat.Latitude = NAN;
    infZone.TimeZone = INFINITY;
    const TMomentRec good = AtLocalJd(LocalMidnight(2024, 6, 1) + 0.5, 3);
    TMomentRec nanJd = good, farYear = good, mismatched = good;
    nanJd.JD = NAN;
    farYear.Year = 100000;
    farYear.JD = 2451545 + 98000 * 365.25;
    mismatched.Year = -2147483647 - 1;  // civil year far from the Julian day
    TMomentRec yearAhead = good, yearBehind = good;
    yearAhead.Year += 2;
    yearBehind.Year -= 2;
    struct Row { const char* name; TMomentRec d; TPlaceRec p; };
    const Row rows[] = {{"NaN latitude", good, nanLat},
                        {"infinite zone", good, infZone},
                        {"NaN Julian day", nanJd, kMoscow},
                        {"year 100000", farYear, kMoscow},
                        {"smallest year with a present-day Julian day", mismatched, kMoscow},
                        {"civil year two ahead of the Julian day", yearAhead, kMoscow},
                        {"civil year two behind the Julian day", yearBehind, kMoscow}};
    for (const Row& r : rows) {
        TKalendarRec got{7, 7, 7, 7, 7};
        Kalendar(r.d, r.p, got);
        EXPECT_EQ(Text(got), "0/0/0 0:0") << r.name;
    }
}

}  // namespace
