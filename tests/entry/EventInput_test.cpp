// Completing an event from what is given: noon for a bare date, a database place's coordinates
// and zone on the date, a zone for bare coordinates, and the refusals.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "EventInput.h"
#include "MyCity.h"

using namespace orvex;
using namespace orvex::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class EventInputTest : public testing::Test {
protected:
    TMyCity Db = TMyCity::FromBytes(CityFile({
        U("Минск=27°34'^53°54'^01.01.1900~2|01.04.1930~3|^"),
        U("Сломано=1°^1°^01.01.1900~abc|^"),
        U("Криво=abc^55°^01.01.1900~3|^"),
    }));

    // The start-up chart: a place by name only, not from the database.
    static TSettledEvent Base() {
        TSettledEvent b;
        b.Event.Year = 2000, b.Event.Month = 1, b.Event.Day = 1;
        b.Event.Hour = 10, b.Event.Minute = 20, b.Event.Second = 30;
        b.Event.Zone = 5;
        b.Event.Place = U("Старт");
        b.Event.Latitude = 1, b.Event.Longitude = 2;
        b.Event.Name = U("Прежнее имя");
        return b;
    }
    static TEventInput Date(int y, int m, int d) {
        TEventInput in;
        in.Year = y, in.Month = m, in.Day = d;
        return in;
    }
};

TEST_F(EventInputTest, DateAndTimeComeFromTheBaseWhereNotGiven) {
    // A date without a time is taken at noon; a time without a date keeps the base's date.
    auto r = ResolveEvent(Date(1990, 5, 1), Base(), &Db);
    ASSERT_TRUE(r.Ok()) << r.Error().toStdString();
    EXPECT_EQ(std::tie(r->Event.Year, r->Event.Month, r->Event.Day), std::make_tuple(1990, 5, 1));
    EXPECT_EQ(std::tie(r->Event.Hour, r->Event.Minute, r->Event.Second), std::make_tuple(12, 0, 0));
    EXPECT_EQ(r->Event.Zone, 5.0);  // a place that is not the database's keeps its zone
    EXPECT_EQ(r->Event.Place, U("Старт"));
    EXPECT_TRUE(r->Event.Name.isEmpty());  // the name belongs to the event given

    TEventInput time;
    time.Hour = 3, time.Minute = 4, time.Second = 5;
    r = ResolveEvent(time, Base(), &Db);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(std::tie(r->Event.Year, r->Event.Hour, r->Event.Minute, r->Event.Second),
              std::make_tuple(2000, 3, 4, 5));
}

TEST_F(EventInputTest, DatabasePlaceBringsCoordinatesAndTheZoneOnTheDate) {
    TEventInput in = Date(1920, 6, 1);
    in.Place = U("минск");
    auto r = ResolveEvent(in, Base(), &Db);
    ASSERT_TRUE(r.Ok()) << r.Error().toStdString();
    EXPECT_TRUE(r->PlaceFromDb);
    EXPECT_EQ(r->Event.Place, U("Минск"));  // as the database writes it
    EXPECT_NEAR(r->Event.Latitude, 53.9, 1e-9);
    EXPECT_NEAR(r->Event.Longitude, 27 + 34 / 60.0, 1e-9);
    EXPECT_EQ(r->Event.Zone, 2.0);

    // A later event at the same place: a new date brings that date's zone, a given zone wins.
    const TSettledEvent natal = *r;
    r = ResolveEvent(Date(1935, 6, 1), natal, &Db);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r->Event.Zone, 3.0);
    TEventInput zoned = Date(1935, 6, 1);
    zoned.Zone = 4.5;
    EXPECT_EQ(ResolveEvent(zoned, natal, &Db)->Event.Zone, 4.5);
    // Bare coordinates leave the database place: the name goes, the zone must be given.
    TEventInput coords;
    coords.Latitude = 10, coords.Longitude = 20, coords.Zone = 1;
    r = ResolveEvent(coords, natal, &Db);
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(r->PlaceFromDb);
    EXPECT_TRUE(r->Event.Place.isEmpty());
    EXPECT_EQ(std::tie(r->Event.Latitude, r->Event.Longitude, r->Event.Zone), std::make_tuple(10.0, 20.0, 1.0));
}

TEST_F(EventInputTest, Refusals) {
    auto place = [](const char* name) {
        TEventInput in = Date(1990, 1, 1);
        in.Place = U(name);
        return in;
    };
    TEventInput coordinates;
    coordinates.Latitude = 10;
    struct Case {
        const char* name;
        TEventInput input;
        bool withDb;
        const char* message;
    } cases[] = {
        {"unknown place", place("Нигде"), true, "место \"Нигде\" не найдено в базе городов"},
        {"no database", place("Минск"), false, "не найдено в базе городов"},
        {"zone not readable", place("Сломано"), true, "поясная поправка места \"Сломано\" на эту дату неизвестна"},
        {"coordinates not readable", place("Криво"), true, "у места \"Криво\" в базе городов неверные координаты"},
        {"coordinates without a zone", coordinates, true, "укажите поясную поправку"},
        {"after the ephemeris", Date(3001, 1, 1), true, "дата вне диапазона эфемерид (годы от -3000 до 3000)"},
        {"before the ephemeris", Date(-3001, 12, 31), true, "эфемерид"},
        {"no such day", Date(2023, 2, 29), true, "в этом месяце нет 29-го числа"},
        {"1900 is not leap in the new style", Date(1900, 2, 29), true, "нет 29-го числа"},
    };
    for (const Case& c : cases) {
        const auto r = ResolveEvent(c.input, Base(), c.withDb ? &Db : nullptr);
        ASSERT_FALSE(r.Ok()) << c.name;
        EXPECT_TRUE(r.Error().contains(U(c.message))) << c.name << ": " << r.Error().toStdString();
    }
    // 29 February 1900 exists in the old style.
    TEventInput julian = Date(1900, 2, 29);
    julian.Calendar = 1;
    EXPECT_TRUE(ResolveEvent(julian, Base(), &Db).Ok());
}

TEST_F(EventInputTest, StoredEventRoundTrip) {
    // A stored event entered again gives itself back: everything is given, the place is a name.
    TCardEvent e = Base().Event;
    e.HouseSystem = 7;
    e.HousesOn = false;
    e.Sex = 1;
    e.Topic = U("тема");
    const auto r = ResolveEvent(InputOfEvent(e), TSettledEvent{}, &Db);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r->Event, e);
    EXPECT_FALSE(r->PlaceFromDb);
}

}  // namespace
