// Sunrise-based helpers shared by the solar day, the calendar and the sunrise houses
// (not exported).
#pragma once

#include <cstdint>

#include "sferon.h"

namespace sferon {

// Sunrise, sunset, upper and lower transit: the event kinds of Vosh_gelios.
inline constexpr int32_t kSunrise = 1;
inline constexpr int32_t kSunset = 2;
inline constexpr int32_t kNoon = 4;
inline constexpr int32_t kMidnight = 8;

// True when the zone, latitude and longitude are finite numbers.
bool PlaceUsable(const TPlaceRec& P);

// True when the Sun's position exists at the UT Julian day (inside the ephemeris range).
bool SunAvailable(double jdUt);

// The UT Julian day of the sunrise that opens the year D.Year at the place (the rule of
// Novruz). Ok is false when the Sun's position was not available for the equinox search; the
// result is then built on the first guess of the equinox and means nothing astronomically.
double NewYearSunrise(const TMomentRec& D, const TPlaceRec& P, bool& Ok);

// The same for the year before D.Year.
double PreviousNewYearSunrise(const TMomentRec& D, const TPlaceRec& P, bool& Ok);

}  // namespace sferon
