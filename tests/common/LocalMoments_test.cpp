#include <gtest/gtest.h>

#include "LocalMoments.h"
#include "ShortText.h"

using namespace orvex;

namespace {

TEST(DecimalTime, HoursMinutesSeconds) {
    TMomentRec m{};
    m.Hour = 9; m.Minute = 30; m.Second = 36;
    DecimalTime(m);
    EXPECT_DOUBLE_EQ(m.Time, 9.51);
}

TEST(IsNight, SunriseAndSunsetThemselvesAreDay) {
    TMomentRec m{};
    m.Year = 2024; m.Month = 6; m.Day = 21; m.Hour = 12; m.Calendar = 0;
    DecimalTime(m);
    TPlaceRec p{};
    p.TimeZone = 3.0; p.Latitude = 53.9; p.Longitude = 27.5667;
    m.JD = julday(m) - p.TimeZone / 24.0;
    const double sunrise = Vosh_gelios(m, p, 1);
    const double sunset = Vosh_gelios(m, p, 2);
    ASSERT_LT(sunrise, sunset);
    const struct { const char* name; double time; bool night; } rows[] = {
        {"before sunrise", sunrise - 1e-6, true}, {"at sunrise", sunrise, false},
        {"noon", 12.0, false},                    {"at sunset", sunset, false},
        {"after sunset", sunset + 1e-6, true},
    };
    for (const auto& r : rows) {
        m.Time = r.time;
        EXPECT_EQ(IsNight(m, p), r.night) << r.name << " time " << r.time;
    }
}

TEST(ZoneForDate, WithoutADatabaseEveryPlaceIsUnknown) {
    TPlaceRec p{};
    p.TimeZone = 5.5;
    SetShortText(p.Name, QStringLiteral("Anywhere"));
    EXPECT_EQ(ZoneForDate(p, 2024, 1, 1, nullptr), 5.5);
    EXPECT_EQ(ZoneForDate(p, -10, 1, 1, nullptr), 5.5);             // before year 1 too
    EXPECT_EQ(ZoneForDate(p, 0, 1, 1, nullptr), 5.5);
    EXPECT_EQ(ZoneForDate(p, 2023, 2, 29, nullptr), std::nullopt);
}

}  // namespace
