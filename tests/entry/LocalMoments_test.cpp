// Local moments against a real place database as the zone source.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "LocalMoments.h"
#include "MyCity.h"
#include "ShortText.h"
#include "../common/TestEnv.h"

#include <ctime>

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
        U("Нью-Йорк=-74°^40°43'^01.01.1900~-5|^"),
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

// The computer's own zone never enters: the same instant gives the same local time under every
// TZ, and the zone is the place's on the local date (checked again where the UTC date's zone
// moves the time into another day).
TEST_F(LocalMomentsWithDatabase, LocalTimeAtIgnoresTheComputersZone) {
    const struct { const char* name; const char* place; QDateTime instant; double zone; const char* local; } rows[] = {
        {"known place", "Минск", QDateTime(QDate(2024, 3, 15), QTime(12, 0, 5), Qt::UTC), 3.0, "2024-03-15 15:00:05"},
        {"the instant given with an offset of its own", "Минск",
         QDateTime(QDate(2024, 3, 15), QTime(22, 0), Qt::OffsetFromUTC, 10 * 3600), 3.0, "2024-03-15 15:00:00"},
        {"next local day has another zone", "Минск", QDateTime(QDate(1930, 3, 31), QTime(23, 0), Qt::UTC), 3.0,
         "1930-04-01 02:00:00"},
        {"west of Greenwich: the day before", "Нью-Йорк", QDateTime(QDate(2024, 1, 1), QTime(2, 30), Qt::UTC), -5.0,
         "2023-12-31 21:30:00"},
        {"unknown place: its own zone", "Нигде", QDateTime(QDate(2024, 3, 15), QTime(20, 0), Qt::UTC), 5.5,
         "2024-03-16 01:30:00"},
    };
    for (const char* tz : {"UTC", "Europe/Moscow", "America/New_York", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        ScopedEnv env("TZ", QString::fromLatin1(tz));
        ::tzset();
        for (const auto& r : rows) {
            const TLocalTime t = LocalTimeAt(r.instant, Place(r.place, 5.5), &Db);
            EXPECT_EQ(t.Zone, r.zone) << r.name << " TZ=" << tz;
            EXPECT_EQ(QDateTime(t.Date, t.Time, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      QString::fromLatin1(r.local))
                << r.name << " TZ=" << tz;
        }
    }
    ::tzset();
}

}  // namespace
