#include "EventInput.h"

#include "Calendar.h"
#include "LocalMoments.h"
#include "MyCity.h"
#include "ShortText.h"
#include "Superman.h"

namespace orvex {

TCardEvent EventOfChart(const TChartRec& c) {
    TCardEvent e;
    e.Name = c.Family.trimmed();
    e.Sex = c.Gender == 1 ? 1 : 0;
    e.Topic = c.Topic;
    e.Year = c.Moment.Year;
    e.Month = c.Moment.Month;
    e.Day = c.Moment.Day;
    e.Hour = c.Moment.Hour;
    e.Minute = c.Moment.Minute;
    e.Second = c.Moment.Second;
    e.Calendar = c.Moment.Calendar;
    e.Zone = c.Place.TimeZone;
    e.Place = ShortTextString(c.Place.Name);
    e.Latitude = c.Place.Latitude;
    e.Longitude = c.Place.Longitude;
    e.HouseSystem = c.HouseSystem;
    e.HousesOn = c.HousesMode == 2;
    e.NodeFlags = c.NodeFlags;
    return e;
}

TEventInput InputOfEvent(const TCardEvent& e) {
    TEventInput in;
    in.Year = e.Year, in.Month = e.Month, in.Day = e.Day;
    in.Hour = e.Hour, in.Minute = e.Minute, in.Second = e.Second;
    in.Calendar = e.Calendar;
    in.Zone = e.Zone;
    in.Latitude = e.Latitude;
    in.Longitude = e.Longitude;
    in.PlaceName = e.Place;
    in.HouseSystem = e.HouseSystem;
    in.HousesOff = !e.HousesOn;
    in.Name = e.Name;
    in.Sex = e.Sex;
    in.Topic = e.Topic;
    return in;
}

TResult<TSettledEvent> ResolveEvent(const TEventInput& s, const TSettledEvent& Base, const TMyCity* db) {
    using R = TResult<TSettledEvent>;
    TSettledEvent out = Base;
    TCardEvent& r = out.Event;
    const bool dateGiven = s.Year.has_value();
    if (dateGiven) {
        r.Year = *s.Year;
        r.Month = *s.Month;
        r.Day = *s.Day;
        if (!s.Hour) r.Hour = 12, r.Minute = 0, r.Second = 0;
    }
    if (s.Hour) {
        r.Hour = *s.Hour;
        r.Minute = *s.Minute;
        r.Second = *s.Second;
    }
    if (s.Calendar) r.Calendar = *s.Calendar;
    if (r.Year < FirstEphemerisYear || r.Year > LastEphemerisYear)
        return R::Failure(QStringLiteral("дата вне диапазона эфемерид (годы от %1 до %2)")
                              .arg(FirstEphemerisYear)
                              .arg(LastEphemerisYear));
    if (r.Day > DaysInMonth(r.Year, r.Month, r.Calendar))
        return R::Failure(QStringLiteral("в этом месяце нет %1-го числа").arg(r.Day));
    if (s.Place) {
        const QString stored = db ? db->StoredName(*s.Place) : QString();
        if (stored.isEmpty())
            return R::Failure(QStringLiteral("место \"%1\" не найдено в базе городов").arg(*s.Place));
        const TMyPlace place = SplitPlaceValue(stored, db->GetValue(stored));
        const std::optional<double> lat = LatitudeDegrees(place.Latitude);
        const std::optional<double> lon = LongitudeDegrees(place.Longitude);
        if (!lat || !lon)
            return R::Failure(QStringLiteral("у места \"%1\" в базе городов неверные координаты").arg(stored));
        r.Place = stored;
        r.Latitude = *lat;
        r.Longitude = *lon;
        out.PlaceFromDb = true;
    } else if (s.Latitude || s.Longitude) {
        r.Place.clear();
        out.PlaceFromDb = false;
    }
    if (s.Latitude) r.Latitude = *s.Latitude;
    if (s.Longitude) r.Longitude = *s.Longitude;
    if (s.PlaceName) r.Place = *s.PlaceName;
    if (s.Zone) {
        r.Zone = *s.Zone;
    } else if (out.PlaceFromDb && db && (s.Place || dateGiven)) {
        // The zone of a database place follows the civil date of the event.
        const std::optional<double> z = SourceZoneOn(*db, r.Place, r.Year, r.Month, r.Day);
        if (!z || *z == UnknownZone)
            return R::Failure(
                QStringLiteral("поясная поправка места \"%1\" на эту дату неизвестна; укажите --zone").arg(r.Place));
        r.Zone = *z;
    } else if (!s.Place && (s.Latitude || s.Longitude)) {
        return R::Failure(QStringLiteral("для координат без места укажите поясную поправку (--zone)"));
    }
    if (s.HouseSystem) r.HouseSystem = *s.HouseSystem;
    if (s.HousesOff) r.HousesOn = false;
    r.Name = s.Name.value_or(QString());
    r.Sex = s.Sex.value_or(0);
    r.Topic = s.Topic.value_or(QString());
    return out;
}

bool EnterEvent(TManModel& m, int Row, int Kind, const TCardEvent& e) {
    if (e.HousesOn) {
        m.SetHousesMode(Row, 2);
        m.SetHouseSystem(Row, e.HouseSystem);
    } else {
        m.SetHouseSystem(Row, -e.HouseSystem);
    }
    m.SetFamily(Row, e.Name.isEmpty() ? QStringLiteral(" ") : e.Name);
    return m.SetChartData(Row, Kind, e.Year, uint16_t(e.Month), uint16_t(e.Day), uint16_t(e.Hour),
                          uint16_t(e.Minute), uint16_t(e.Second), e.Calendar, e.Latitude, e.Longitude, e.Zone,
                          e.Place, e.Topic, e.Sex);
}

}  // namespace orvex
