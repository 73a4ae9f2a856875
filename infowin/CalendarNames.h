// Names of the cyclic calendar's year, month, day, hour and minute (genitive forms, as the date
// window shows them after "год", "месяц", ...), indexed as the engine's Kalendar counts them.
#pragma once

#include <QString>

namespace CalendarNames {

inline constexpr int Years = 32, Months = 13, Days = 30, Hours = 64, Minutes = 16;

// Empty for an index outside the table.
QString Year(int Index);
QString Month(int Index);
// "-" for a negative index (the days after the 360th of the year).
QString Day(int Index);
QString Hour(int Index);
QString Minute(int Index);

}  // namespace CalendarNames
