// The lunar day (MoonDay): days counted from the new moon, each new lunar day beginning at
// the local moonrise. New moon and moonrise come from the engine's own formulas
// (danplasa_moon.h).
//
// MoonDay returns 0 when there is no answer: the date, zone, latitude or longitude is not a
// finite number, or the Sun's and Moon's positions are not available for the event or its new
// moon (outside the ephemeris range), or the civil date of D lies more than a lunation from its
// Julian day. Latitudes beyond +-90 are taken as +-90.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "danplasa.h"
#include "danplasa_moon.h"
#include "danplasa_sun.h"
#include "sferon.h"
#include "totalUtilits.h"

using namespace sferon;

extern "C" int32_t MoonDay(const TMomentRec& D, const TPlaceRec& P) {
    const TMomentRec d = D;
    TPlaceRec p = P;
    if (!PlaceUsable(p) || !std::isfinite(d.Time) || !SaneJd(d.JD)) return 0;
    p.Latitude = std::clamp(p.Latitude, -90.0, 90.0);
    const double zone = p.TimeZone;
    const double t = d.JD + zone / 24.0;  // local Julian day of the event

    bool found = false;
    double m = NewMoon(d, found) + zone / 24.0;
    if (found && m > t) {  // that new moon is still to come: take the lunation before
        TMomentRec x{};
        Julian_Data(d.Calendar, x, m - 20.0);
        m = NewMoon(x, found) + zone / 24.0;
    }
    // Without positions, or when the civil date of D lies far from its JD, the count would mean
    // nothing: the new moon found lies within two lunations before the event.
    if (!found || !(t - m > -2.0 && t - m < 62.0)) return 0;

    // Whole local days from the new moon's date to the event's date.
    auto k = static_cast<int32_t>(Trunc(t + 0.5 / 86400.0 - 0.5) - Trunc(m - 0.5));
    TMomentRec x{};
    Julian_Data(d.Calendar, x, m);  // local civil date and time of the new moon
    const double r1 = MoonriseHour(x, p);
    const double r2 = MoonriseHour(d, p);
    if (24.0 * Frac(m + 0.5) < r1) ++k;  // new moon before that day's moonrise
    if (r2 < r1 || k > 26) --k;
    if (r2 < d.Time) ++k;
    return k;
}
