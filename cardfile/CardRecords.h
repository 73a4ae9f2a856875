// Plain values kept in the card file: one event (everything the event data dialog holds plus
// the chart options and notes), one chart of a saved set, a saved set, and a row of the list.
#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

namespace orvex {

// The file name of the card file inside the settings folder.
inline constexpr const char* CardFileName = "kartoteka.sqlite";

struct TCardEvent {
    qint64 Id = 0;          // 0 until stored
    QString Name;           // person's name or title of the event
    int Sex = 0;            // 0 man, 1 woman
    QString Topic;
    int Year = 2000;        // astronomical numbering: 0 is 1 BC
    int Month = 1, Day = 1;
    int Hour = 12, Minute = 0, Second = 0;  // local civil time
    int Calendar = 0;       // 0 new style (Gregorian), 1 old style (Julian)
    double Zone = 0.0;      // hours east of Greenwich: local = UT + Zone
    QString Place;
    double Latitude = 0.0;  // degrees, north positive
    double Longitude = 0.0; // degrees, east positive
    int HouseSystem = 2;    // 1..11
    bool HousesOn = true;   // false: time of day unknown, houses not computed
    int NodeFlags = 2;      // 1 mean node, 2 mean Lilith
    QString Notes;
    QDateTime Created, Modified;  // UTC, set by the card file

    bool operator==(const TCardEvent&) const = default;
};

// One chart of a saved set: its event, its kind (1..13) and, for kinds that return to a body,
// that body's object id (0 when the kind needs none).
struct TCardChart {
    TCardEvent Event;
    int Kind = 1;
    int ReturnBody = 0;

    bool operator==(const TCardChart&) const = default;
};

// A saved chart set: the charts in ring order, the first being the natal chart.
struct TCardSet {
    qint64 Id = 0;          // 0 until stored
    std::vector<TCardChart> Charts;
    bool LunarRing = false;
    int AspectMode = 0;     // 0: the program's default for the number of charts
    QDateTime Created, Modified;

    bool operator==(const TCardSet&) const = default;
};

// One row of the card list: a set described by its first chart.
struct TCardEntry {
    qint64 SetId = 0;
    QString Name;
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Calendar = 0;
    QString Place;
    QString Topic;
    int ChartCount = 0;
};

// The largest number of charts in a set (the lunar-station ring takes one place of these).
inline constexpr int MaxCardCharts = 7;

// Why the values cannot be stored, in Russian, or an empty text when they can.
QString CheckCardEvent(const TCardEvent& Event);
QString CheckCardSet(const TCardSet& Set);

// Whether two sets hold the same charts as the chart screen shows them: kinds, bodies, event data
// and the set's options. Ids, notes and stored times are not compared (the screen has none).
bool SameCardCharts(const TCardSet& A, const TCardSet& B);

// Before Set replaces the stored set Stored: each chart keeps the notes of the stored event it
// continues (the one of the same name, else the one at the same place in the ring) and, with the
// same name, that event itself, so that replacing a set drops no notes the screen never showed.
void KeepStoredEvents(TCardSet& Set, const TCardSet& Stored);

}  // namespace orvex
