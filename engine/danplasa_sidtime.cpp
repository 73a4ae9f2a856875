// Ephemeris time and Greenwich apparent sidereal time.
#include <cmath>

#include <swephexp.h>

#include "danplasa.h"
#include "sferon.h"
#include "totalUtilits.h"

namespace sferon {

char ErrorText[kErrorTextSize];

double EphemerisTime(double jdUt) { return jdUt + swe_deltat(jdUt); }

namespace {

// Greenwich apparent sidereal time in hours: IAU 1982 mean sidereal time plus the equation of
// the equinoxes from the IAU 1980 nutation at ET.
double ApparentSiderealTime(double jd) {
    const double et = EphemerisTime(jd);
    double dPsi = 0, dEps = 0;
    Nutation(et, dPsi, dEps);
    const double eps = MeanObliquity(et) + dEps;

    // J0 is the preceding 0h UT, f the fraction of the UT day since then.
    double j0 = Trunc(jd);
    double f = jd - j0;
    if (f < 0.5) {
        j0 -= 0.5;
        f += 0.5;
    } else {
        j0 += 0.5;
        f -= 0.5;
    }
    const double t0 = (j0 - 2451545.0) / 36525.0;
    const double gmst0 = 24110.54841 + t0 * (8640184.812866 + t0 * (0.093104 - t0 * 6.2e-6));
    const double rate = 1.0 + (8640184.812866 + t0 * (0.186208 - t0 * 1.86e-5)) / (36525.0 * 86400.0);
    const double equation = 240.0 * dPsi * CosDeg(eps);  // seconds of time
    double s = rate * f * 86400.0 + gmst0 + equation;
    s -= 86400.0 * Trunc(s / 86400.0);
    return NormalizeHours(s / 3600.0);
}

}  // namespace
}  // namespace sferon

// An instant that is not a number or lies beyond the guarded range has no sidereal time:
// the result is 0 hours.
extern "C" double sidtime(double JD) {
    if (!sferon::SaneJd(JD)) return 0.0;
    return sferon::ApparentSiderealTime(JD);
}
