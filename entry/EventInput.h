// An event as a user gives it, field by field, and the rules that complete it from another event:
// a date given without a time is taken at noon, a place of the database brings its coordinates
// and its zone on the date, bare coordinates need a zone. The command line and the event data
// dialog enter charts by these rules.
#pragma once

#include <optional>

#include <QString>

#include "CardRecords.h"
#include "Result.h"

class TManModel;
struct TChartRec;

namespace orvex {

class TMyCity;

// What is given of an event; an unset field is taken from the event it completes.
struct TEventInput {
    std::optional<int> Year, Month, Day;       // astronomical year: 0 is 1 BC
    std::optional<int> Hour, Minute, Second;
    std::optional<int> Calendar;               // 0 new style (Gregorian), 1 old style (Julian)
    std::optional<double> Zone;                // hours east of UT
    std::optional<double> Latitude, Longitude;  // degrees, north and east positive
    std::optional<QString> Place;              // a name of the place database
    std::optional<QString> PlaceName;          // a place name kept as it is (a saved chart)
    std::optional<int> HouseSystem;            // 1..11
    bool HousesOff = false;                    // the time of day is not known
    // Name, sex and topic belong to the event itself and are never taken from another one.
    std::optional<QString> Name;
    std::optional<int> Sex;                    // 0 man, 1 woman
    std::optional<QString> Topic;
};

// An event with every value settled. PlaceFromDb: the place is one of the database, so that a
// new date brings the place's zone on that date.
struct TSettledEvent {
    TCardEvent Event;
    bool PlaceFromDb = false;
};

// The event of a chart record as it stands (its place counts as a name, not a database place).
TCardEvent EventOfChart(const TChartRec& Chart);

// A stored event as input: every field given, the place kept as its name.
TEventInput InputOfEvent(const TCardEvent& Event);

// Completes Input from Base. A date without a time is taken at 12:00:00. A place (looked up in Db
// ignoring case) brings its coordinates and its zone on the date; a new date for a database
// place brings the zone on that date. Coordinates without a place and without a zone are
// refused. Years beyond the analytical ephemeris, days the month lacks, places unknown to the
// database or without readable coordinates or zone on the date fail with the Russian message.
TResult<TSettledEvent> ResolveEvent(const TEventInput& Input, const TSettledEvent& Base, const TMyCity* Db);

// Enters the event into row Row of the model as chart kind Kind: house system and mode, name
// (a blank for none), then the chart data. False when the model refuses the row.
bool EnterEvent(TManModel& Model, int Row, int Kind, const TCardEvent& Event);

}  // namespace orvex
