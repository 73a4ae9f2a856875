// GetInEclipse: known eclipses, the window's edge, the order of the searches, absurd input.
#include <chrono>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ephemeris_fixture.h"
#include "sferon.h"

namespace {

double Ut(int32_t year, int month, int day, double hour) {
    TMomentRec d{};
    d.Year = year;
    d.Month = static_cast<uint16_t>(month);
    d.Day = static_cast<uint16_t>(day);
    d.Time = hour;
    d.Calendar = 0;
    return julday(d);
}

class Eclipses : public EphemerisTest {};

// References: NASA eclipse catalogues (F. Espenak). Total solar eclipse 2017-08-21, greatest
// eclipse 18:26:40 TT = 18:25:31 UT; total lunar eclipse 2018-07-27, greatest eclipse
// 20:21:44 UT. Tolerance 1 minute (definitions of the maximum differ by seconds).
TEST_F(Eclipses, KnownEclipses) {
    struct Case {
        const char* name;
        double jd;
        double window;
        int32_t kind;
        double maximum;
    };
    const double solar = Ut(2017, 8, 21, 18 + 25 / 60.0 + 31 / 3600.0);
    const double lunar = Ut(2018, 7, 27, 20 + 21 / 60.0 + 44 / 3600.0);
    const Case cases[] = {
        {"solar_same_day", Ut(2017, 8, 21, 0), 3, 1, solar},
        {"solar_two_days_before", Ut(2017, 8, 19, 12), 3, 1, solar},
        {"solar_two_days_after", Ut(2017, 8, 23, 12), 3, 1, solar},
        {"lunar_same_day", Ut(2018, 7, 27, 0), 3, 2, lunar},
        {"lunar_found_behind", Ut(2018, 7, 29, 20), 3, 2, lunar},
        // 2018-07-13 partial solar eclipse lies 3 days away, the lunar one 11.7: with a window of
        // 12 both are in it and the lunar one is reported.
        {"lunar_before_solar", Ut(2018, 7, 16, 3), 12, 2, lunar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double when = 0;
        int32_t kind = 0;
        ASSERT_TRUE(GetInEclipse(when, kind, c.jd, c.window));
        EXPECT_EQ(kind, c.kind);
        EXPECT_NEAR(when, c.maximum, 60.0 / 86400.0) << "difference " << (when - c.maximum) * 86400.0 << " s";
    }
}

// An eclipse exactly Window days away is accepted; with the window a hair smaller it is not,
// and When and Kind keep what they held.
TEST_F(Eclipses, WindowEdge) {
    for (double offset : {3.0, -3.0}) {
        const double jd = Ut(2018, 7, 27, 20.36) + offset;
        double when = 0;
        int32_t kind = 0;
        ASSERT_TRUE(GetInEclipse(when, kind, jd, 5.0));
        const double window = std::fabs(when - jd);
        double again = 0;
        int32_t againKind = 0;
        EXPECT_TRUE(GetInEclipse(again, againKind, jd, window)) << offset;
        EXPECT_EQ(again, when);
        double untouched = 123.0;
        int32_t untouchedKind = 7;
        EXPECT_FALSE(GetInEclipse(untouched, untouchedKind, jd, std::nextafter(window, 0.0))) << offset;
        EXPECT_EQ(untouched, 123.0);
        EXPECT_EQ(untouchedKind, 7);
    }
}

TEST_F(Eclipses, NothingFound) {
    struct Case {
        const char* name;
        double jd, window;
    };
    const Case cases[] = {
        {"between_seasons", Ut(2018, 10, 1, 0), 3},
        {"zero_window_off_maximum", Ut(2018, 7, 27, 0), 0},
        {"negative_window", Ut(2018, 7, 27, 20.36), -1},
        {"nan_window", Ut(2018, 7, 27, 20.36), std::nan("")},
        {"infinite_window", Ut(2018, 7, 27, 20.36), HUGE_VAL},
        {"nan_instant", std::nan(""), 3},
        {"huge_instant", 1e300, 3},
        {"year_100000", 2451545.0 + 100000 * 365.25, 3},
        {"year_minus_100000", 2451545.0 - 100000 * 365.25, 3},
    };
    for (const Case& c : cases) {
        double when = 5;
        int32_t kind = 9;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(GetInEclipse(when, kind, c.jd, c.window)) << c.name;
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0) << c.name;
        EXPECT_EQ(when, 5);
        EXPECT_EQ(kind, 9);
    }
}

}  // namespace
