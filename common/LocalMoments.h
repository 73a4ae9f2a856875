// Local moments and time zones of places.
//
// Zones of places come from the place database (entry/), which depends on this folder, not the
// other way round. The database is reached through the abstract TZoneSource, handed to each
// call by its owner (the chart model has it in its setup). Without a source every place counts
// as unknown.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

#include "sferon.h"

namespace orvex {

// The database's zone value for a place without information.
inline constexpr double UnknownZone = -100.0;

class TZoneSource {
public:
    virtual ~TZoneSource() = default;
    // The zone of the named place on the civil date (valid Gregorian date, 00:00): UnknownZone
    // for a place that is not known; nullopt when the place's corrections cannot be read.
    virtual std::optional<double> ZoneAt(const QString& name, int year, int month, int day) const = 0;
};

// The years (astronomical: 0 is 1 BC) that the analytical ephemeris covers for every body; a
// chart outside them would have no positions, so it is refused.
inline constexpr int FirstEphemerisYear = -3000, LastEphemerisYear = 3000;

// True for a valid Gregorian date with year 1..9999 (the range of the database's dates).
bool IsValidCivilDate(int year, int month, int day);

// Moment.Time := Hour + Minute / 60 + Second / 3600.
void DecimalTime(TMomentRec& m);

// The zone a source gives the named place on the civil date. Dates before year 1 (astronomical
// years 0 and below) cannot be looked up in the corrections: there the place's earliest
// correction applies, its local mean time, as for every date before standard time. UnknownZone
// for a place the source does not know; nullopt for an invalid date from year 1 on or
// corrections that cannot be read.
std::optional<double> SourceZoneOn(const TZoneSource& source, const QString& name, int year, int month,
                                   int day);

// The zone of the place on the civil date: the source's answer for Place.Name (SourceZoneOn), or
// Place.TimeZone when the place is unknown or there is no source. nullopt (the caller keeps its
// zone) when the date is not a valid calendar date or the place's corrections cannot be read.
std::optional<double> ZoneForDate(const TPlaceRec& place, int year, int month, int day, const TZoneSource* source);

// Makes the moment's civil fields local for the place (m.JD is UT on entry and on return) and
// refreshes place.TimeZone for the local date of the UT instant from the source; a zone that
// cannot be found leaves place.TimeZone as it was.
void LocalizeMoment(TMomentRec& m, TPlaceRec& place, const TZoneSource* source);

// The civil date and time at a place for an instant, and the zone that gives them.
struct TLocalTime {
    QDate Date;
    QTime Time;  // whole seconds
    double Zone = 0.0;
};

// The place's local time at the instant (in any zone or offset; only the instant counts, never the
// computer's own zone): UTC plus the place's zone on the local date (ZoneForDate with the
// source, checked again
// when the zone of the UTC date moves the time to another day). A zone that cannot be found is
// place.TimeZone.
TLocalTime LocalTimeAt(const QDateTime& instant, const TPlaceRec& place, const TZoneSource* source);

// True when m.Time lies before sunrise or after sunset at the place (exactly at either is day).
bool IsNight(const TMomentRec& m, const TPlaceRec& place);

}  // namespace orvex
