// House system 3: the Ascendant moves along with the Sun from its rising (Asc = the Sun at
// sunrise) to its setting (Asc = the Sun at sunset + 180) and on through the night at an even
// rate; the MC is the Sun at the middle of the day (or night, + 180) carried on by sidereal
// rate. The quadrants between them are trisected along the ecliptic.
//
// On polar days and nights the sunrise and sunset values of Vosh_gelios apply (whole day of
// light, or a zero-length day at noon; see danplasa_sun.cpp); every span divided by is then
// still positive. Without the Sun's position the result is 0.
#include <cmath>
#include <cstdint>

#include <swephexp.h>

#include "danplasa.h"
#include "danplasa_sun.h"
#include "sferon.h"
#include "totalUtilits.h"
#include "un_house2.h"

namespace sferon {
namespace {

constexpr double kSiderealDegreesPerDay = 360.98562628;

// The Sun's longitude at a UT Julian day, asked with default flags and without Delta T.
bool SunAt(double ut, double& lon) {
    double xx[6] = {0};
    if (!SaneJd(ut) || swe_calc(ut, SE_SUN, 0, xx, ErrorText) < 0 || !std::isfinite(xx[0]))
        return false;
    lon = xx[0];
    return true;
}

// The UT of a local clock hour on the civil date of a record.
double EventUt(TMomentRec date, double hour, double zone) {
    date.Time = hour;
    return julday(date) - zone / 24.0;
}

TMomentRec LocalDay(int32_t calendar, double localJd) {
    TMomentRec d{};
    Julian_Data(calendar, d, localJd);
    return d;
}

}  // namespace

double SunHouses(const TMomentRec& D, const TPlaceRec& P, int32_t Cusp) {
    if (!PlaceUsable(P)) return 0.0;
    const double zone = P.TimeZone;
    const double jd0 = julday(D);
    const double localJd = D.JD + zone / 24.0;
    const TMomentRec l = LocalDay(D.Calendar, localJd);
    const double t = l.Time;

    double asc = 0, mc = 0;
    bool ok = true;
    auto sun = [&ok](double ut) {
        double lon = 0;
        ok = SunAt(ut, lon) && ok;
        return lon;
    };

    const double r = Vosh_gelios(l, P, kSunrise);
    if (r > t) {  // before sunrise: the night since the previous sunset
        const TMomentRec prev = LocalDay(D.Calendar, localJd - 1.0);
        const double sr = sun(EventUt(l, r, zone));
        const double ss = Vosh_gelios(prev, P, kSunset);
        const double ssUt = EventUt(prev, ss, zone);
        const double ls = sun(ssUt);
        const double night = 24.0 + r - ss;
        asc = sr - (AngleDiff(sr, ls) + 180.0) / night * (r - t);
        const double midnight = ssUt + night / 48.0;
        mc = NormalizeAngle(sun(midnight) + 180.0 - (midnight - jd0) * kSiderealDegreesPerDay);
    } else {
        const double s = Vosh_gelios(l, P, kSunset);
        const double sUt = EventUt(l, s, zone);
        if (s > t) {  // daytime
            const double sr = sun(EventUt(l, r, zone));
            const double sset = sun(sUt);
            const double dayLength = s - r;
            asc = sr + (AngleDiff(sset, sr) + 180.0) / dayLength * (t - r);
            const double noon = sUt - dayLength / 48.0;
            mc = NormalizeAngle(sun(noon) - (noon - jd0) * kSiderealDegreesPerDay);
        } else {  // at or after sunset: the night up to the next sunrise
            const TMomentRec next = LocalDay(D.Calendar, localJd + 1.0);
            const double ls = sun(sUt);
            const double r2 = Vosh_gelios(next, P, kSunrise);
            const double r2Ut = EventUt(next, r2, zone);
            const double sn = sun(r2Ut);
            const double night = 24.0 + r2 - s;
            asc = NormalizeAngle(ls + 180.0 + (AngleDiff(sn, ls) + 180.0) / night * (t - s));
            const double midnight = r2Ut - night / 48.0;
            mc = NormalizeAngle(sun(midnight) + 180.0 - (midnight - jd0) * kSiderealDegreesPerDay);
        }
    }
    if (!ok || !std::isfinite(asc) || !std::isfinite(mc)) return 0.0;

    const double ic = NormalizeAngle(mc + 180.0);
    const double dsc = NormalizeAngle(asc + 180.0);
    const int k = Cusp - 200;  // 1..12
    double cusp;
    switch (k) {
        case 1: cusp = asc; break;
        case 10: cusp = mc; break;
        case 4: cusp = ic; break;
        case 7: cusp = dsc; break;
        case 2: case 3: cusp = asc + (k - 1) * NormalizeAngle(360.0 + ic - asc) / 3.0; break;
        case 5: case 6: cusp = ic + (k - 4) * NormalizeAngle(360.0 + dsc - ic) / 3.0; break;
        case 8: case 9: cusp = dsc + (k - 7) * NormalizeAngle(360.0 + mc - dsc) / 3.0; break;
        default: cusp = mc + (k - 10) * NormalizeAngle(360.0 + asc - mc) / 3.0; break;
    }
    return NormalizeAngle(cusp);
}

}  // namespace sferon
