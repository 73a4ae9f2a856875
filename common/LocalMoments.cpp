#include "LocalMoments.h"

#include <cmath>

#include "ShortText.h"

namespace orvex {

void DecimalTime(TMomentRec& m) {
    m.Time = m.Hour + m.Minute / 60.0 + m.Second / 3600.0;
}

std::optional<double> SourceZoneOn(const TZoneSource& source, const QString& name, int year, int month,
                                   int day) {
    if (year < 1) return source.ZoneAt(name, 1, 1, 1);
    if (!IsValidCivilDate(year, month, day)) return std::nullopt;
    return source.ZoneAt(name, year, month, day);
}

std::optional<double> ZoneForDate(const TPlaceRec& place, int year, int month, int day, const TZoneSource* source) {
    if (!source) {
        if (year >= 1 && !IsValidCivilDate(year, month, day)) return std::nullopt;
        return place.TimeZone;
    }
    const auto zone = SourceZoneOn(*source, ShortTextString(place.Name), year, month, day);
    if (!zone) return std::nullopt;
    return *zone == UnknownZone ? place.TimeZone : *zone;
}

void LocalizeMoment(TMomentRec& m, TPlaceRec& place, const TZoneSource* source) {
    TMomentRec utc{};
    Julian_Data(m.Calendar, utc, m.JD);
    if (const auto zone = ZoneForDate(place, utc.Year, utc.Month, utc.Day, source)) place.TimeZone = *zone;
    const double jd = m.JD;
    Julian_Data(m.Calendar, m, jd + place.TimeZone / 24.0);
    m.JD = jd;  // back in UT: the civil fields were taken at jd + zone / 24
}

TLocalTime LocalTimeAt(const QDateTime& instant, const TPlaceRec& place, const TZoneSource* source) {
    QDateTime utc = instant.toUTC();
    utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    const auto zoneOn = [&](const QDate& d) {
        return ZoneForDate(place, d.year(), d.month(), d.day(), source).value_or(place.TimeZone);
    };
    const auto shifted = [&](double zone) { return utc.addSecs(std::llround(zone * 3600.0)); };
    double zone = zoneOn(utc.date());
    QDateTime local = shifted(zone);
    if (local.date() != utc.date()) {
        const double other = zoneOn(local.date());
        // Keep the second zone only when it agrees with the day it produces.
        if (other != zone && zoneOn(shifted(other).date()) == other) {
            zone = other;
            local = shifted(zone);
        }
    }
    return {local.date(), local.time(), zone};
}

bool IsNight(const TMomentRec& m, const TPlaceRec& place) {
    const double sunrise = Vosh_gelios(m, place, 1);
    const double sunset = Vosh_gelios(m, place, 2);
    return m.Time < sunrise || m.Time > sunset;
}

}  // namespace orvex
