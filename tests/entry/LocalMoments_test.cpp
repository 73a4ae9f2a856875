// Local moments against a real place database as the zone source.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "LocalMoments.h"
#include "MyCity.h"
#include "ShortText.h"

using namespace orvex;
using namespace orvex::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class LocalMomentsWithDatabase : public testing::Test {
protected:
    TMyCity Db = TMyCity::FromBytes(CityFile({
        U("Минск=27°34'^53°54'^01.01.1900~2|01.04.1930~3|^"),
        U("Сломано=0°^0°^01.01.1900~abc|^"),
        U("Москва=37°37'^55°45'^01.01.0001~2.5|01.07.1919~3|^"),
    }));

    static TPlaceRec Place(const char* name, double zone) {
        TPlaceRec p{};
        p.TimeZone = zone;
        SetShortText(p.Name, U(name));
        return p;
    }
    // A UT instant as a moment record.
    static TMomentRec Ut(int y, int mo, int d, double hour) {
        TMomentRec m{};
        m.Year = y; m.Month = mo; m.Day = d; m.Time = hour; m.Calendar = 0;
        m.JD = julday(m);
        return m;
    }
};

TEST_F(LocalMomentsWithDatabase, ZoneForDate) {
    const struct { const char* name; const char* place; int y, m, d; std::optional<double> zone; } rows[] = {
        {"known place", "минск", 1930, 4, 1, 3.0},
        {"known place before the change", "Минск", 1930, 3, 31, 2.0},
        {"unknown place keeps its own zone", "Нигде", 2000, 1, 1, 7.0},
        {"before year 1: the earliest correction", "Москва", -499, 6, 1, 2.5},
        {"year 0 (1 BC) too", "Москва", 0, 1, 1, 2.5},
        {"corrections starting later: 0 before them", "Минск", -5, 1, 1, 0.0},
        {"before year 1, unknown place keeps its own zone", "Нигде", -500, 3, 1, 7.0},
        {"no such day", "Минск", 2001, 2, 29, std::nullopt},
        {"unreadable correction fails", "Сломано", 2000, 1, 1, std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ZoneForDate(Place(r.place, 7.0), r.y, r.m, r.d, &Db), r.zone) << r.name;
}

TEST_F(LocalMomentsWithDatabase, LocalizeMoment) {
    const struct { const char* name; const char* place; TMomentRec ut; double zone; int day, hour, minute; } rows[] = {
        {"known place takes its zone", "Минск", Ut(2024, 3, 15, 12.0), 3.0, 15, 15, 0},
        {"unknown place converts with its own zone", "Нигде", Ut(2024, 3, 15, 12.0), 5.5, 15, 17, 30},
        {"zone found for the UT date", "Минск", Ut(1930, 3, 31, 23.0), 2.0, 1, 1, 0},
        {"unreadable correction keeps the zone", "Сломано", Ut(2024, 3, 15, 22.5), 5.5, 16, 4, 0},
    };
    for (const auto& r : rows) {
        TMomentRec m = r.ut;
        TPlaceRec p = Place(r.place, 5.5);
        LocalizeMoment(m, p, &Db);
        EXPECT_EQ(p.TimeZone, r.zone) << r.name;
        EXPECT_EQ(m.Day, r.day) << r.name;
        EXPECT_EQ(m.Hour, r.hour) << r.name;
        EXPECT_EQ(m.Minute, r.minute) << r.name;
        EXPECT_DOUBLE_EQ(m.JD, r.ut.JD) << r.name;  // still UT
    }
}

}  // namespace
