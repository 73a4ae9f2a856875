// What a coordinates window shows, without widgets: the four window kinds (1 planets, 2 houses,
// 4 other objects, 5 stars), their rows and captions, and the value columns chosen by the column
// flags (1 longitude, always; 2 declination, 8 latitude, 4 speed, 16 house degree; for houses:
// cusp, second third, third third, top, bottom).
#pragma once

#include <QString>
#include <vector>

class TManModel;

namespace Koord {

inline constexpr int Planets = 1, Houses = 2, OtherObjects = 4, Stars = 5;
inline constexpr int FlagLongitude = 1, FlagDeclination = 2, FlagSpeed = 4, FlagLatitude = 8, FlagHouseDegree = 16;

bool IsKind(int Kind);
// Rows of the fixed kinds (16, 12, 4); stars: the number of stars of the shown chart.
int RowCount(const TManModel& Model, int Kind, int Chart);
// Object code of a row (0-based): 101 + row, 201 + row, 117 + row, 2000 + row.
int RowObjectCode(int Kind, int Row);

// The value columns after the name column (and the motion mark column of kinds 1 and 4), in the
// order they are drawn.
enum class TColumn { Mark, Position, Declination, Latitude, Speed, MeanSpeed, HouseDegree,
                     SecondThird, ThirdThird, Top, Bottom };
std::vector<TColumn> Columns(int Kind, int Flags);

// "Планеты : склонение-скорость-ср.скор.-" and so on; kind 2 starts with the house system's name
// of the shown chart, kind 5 with "Звезды - " and the number of stars.
QString Caption(const TManModel& Model, int Kind, int Flags, int Chart);

// Mean daily motion of body 101..116, the direct value for a speed >= 0, else the retrograde one.
double MeanSpeed(int Code, double Speed);

}  // namespace Koord
