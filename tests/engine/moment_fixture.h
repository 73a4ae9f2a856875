// Places and moments built the way the program builds them, shared by the day-count tests.
#pragma once

#include "sferon.h"

namespace {

inline TPlaceRec Place(double zone, double lat, double lon) {
    TPlaceRec p{};
    p.TimeZone = zone;
    p.Latitude = lat;
    p.Longitude = lon;
    return p;
}

// The moment whose local civil time is the given local Julian day, JD kept in UT.
inline TMomentRec AtLocalJd(double localJd, double zone) {
    TMomentRec r{};
    Julian_Data(0, r, localJd);
    r.JD = localJd - zone / 24;
    return r;
}

}  // namespace
