// House cusps shared between the units of GetHouse (not exported).
#pragma once

#include <cstdint>

#include "sferon.h"

namespace sferon {

// System 3: cusp 201..212 from the Sun's rising, setting and the day's and night's middles.
// D holds the instant's civil fields in UT (Gregorian) and D.JD; 0 when the Sun's position
// is not available.
double SunHouses(const TMomentRec& D, const TPlaceRec& P, int32_t Cusp);

}  // namespace sferon
