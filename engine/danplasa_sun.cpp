// Sunrise, sunset and the Sun's transits (Vosh_gelios), the new-year sunrise (Novruz) and the
// solar day (SolarDay).
//
// Answers chosen where the astronomy gives none:
// - Polar day (the Sun stays above the horizon all day): sunrise is 0 h and sunset 24 h, so
//   the whole civil day is daylight.
// - Polar night (the Sun stays below the horizon): sunrise and sunset both fall at the Sun's
//   upper transit, a day of zero length at local noon.
// - No answer from the ephemeris at all (dates outside its range, non-finite place or date):
//   the hours of an equinoctial day, sunrise 6, sunset 18, noon 12, midnight 0.
// - An event kind other than 1, 2, 4 or 8 gives 0.
// So Vosh_gelios always returns a number in [0, 24] and never fails, and everything built on
// it (Novruz, SolarDay, Kalendar, the sunrise houses) stays defined.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <swephexp.h>

#include "danplasa.h"
#include "danplasa_sun.h"
#include "sferon.h"
#include "totalUtilits.h"

namespace sferon {
namespace {

constexpr int32_t kAnalyticalWithSpeed = SEFLG_MOSEPH | SEFLG_SPEED;  // 260

// Rising and setting are for the upper limb with standard refraction: the Sun's centre is
// then about 50 arc minutes below the horizon.
constexpr double kRiseAltitude = -0.8333;

// The equinox search moves by at most a few days from a guess that is within a few days of
// the answer; it settles in three or four passes.
constexpr int kEquinoxPasses = 50;

double FallbackHour(int32_t kind) {
    switch (kind) {
        case kSunrise: return 6.0;
        case kSunset: return 18.0;
        case kNoon: return 12.0;
        default: return 0.0;
    }
}

// Local clock hour of a UT Julian day, kept in [0, 24].
double ClockHour(double t, double zone) {
    double h = 24.0 * Frac(t - 0.5) + zone;
    if (h > 24.0) h -= 24.0 * std::ceil((h - 24.0) / 24.0);
    if (h < 0.0) h += 24.0 * std::ceil(-h / 24.0);
    return std::clamp(h, 0.0, 24.0);
}

// One Swiss Ephemeris rise/transit search; false when it found nothing usable.
int RiseTransUncached(double jd, int32_t kind, double lat, double lon, double& t) {
    double geopos[3] = {lon, lat, 0.0};
    char serr[AS_MAXCH] = "";
    char star[1] = "";
    t = 0.0;
    int rc = swe_rise_trans(jd, SE_SUN, star, kAnalyticalWithSpeed, kind, geopos, 0.0, 0.0, &t,
                            serr);
    if (rc == 0 && !std::isfinite(t)) rc = ERR;
    return rc;
}

// The same day's events are asked for again and again while one chart is shown (the calendar,
// the solar day and the new-year sunrise each look up sunrise at the same place), and each
// search costs about as much as a whole chart's positions; the last answers are kept. The
// search depends on its arguments and on the tidal acceleration behind Delta T, which Swiss
// Ephemeris changes when it opens an ephemeris file of another series, so that is kept too.
int RiseTrans(double jd, int32_t kind, double lat, double lon, double& t) {
    struct Answer {
        double Jd, Lat, Lon, TidAcc, T;
        int32_t Kind;
        int Rc;
    };
    constexpr int kKept = 16;
    thread_local Answer kept[kKept];
    thread_local int count = 0, next = 0;
    const double tidAcc = swe_get_tid_acc();
    for (int i = 0; i < count; ++i) {
        const Answer& a = kept[i];
        if (a.Jd == jd && a.Kind == kind && a.Lat == lat && a.Lon == lon && a.TidAcc == tidAcc) {
            t = a.T;
            return a.Rc;
        }
    }
    const int rc = RiseTransUncached(jd, kind, lat, lon, t);
    kept[next] = {jd, lat, lon, tidAcc, t, kind, rc};
    next = (next + 1) % kKept;
    count = std::min(count + 1, kKept);
    return rc;
}

// The Sun's declination at the middle of the local day; false outside the ephemeris range.
bool SunDeclination(double jd, double& decl) {
    double xx[6] = {0};
    if (swe_calc_ut(jd + 0.5, SE_SUN, SEFLG_MOSEPH | SEFLG_EQUATORIAL, xx, ErrorText) < 0)
        return false;
    decl = xx[1];
    return std::isfinite(decl);
}

// Altitudes of the Sun's centre at upper and lower transit, degrees.
double NoonAltitude(double lat, double decl) { return 90.0 - std::fabs(lat - decl); }
double MidnightAltitude(double lat, double decl) { return std::fabs(lat + decl) - 90.0; }

enum class Circumpolar { No, Day, Night };

// Clear polar days and nights without the (slow) rise search: a degree away from the rising
// altitude the Sun cannot reach the horizon within a day, its declination changing by at most
// 0.4 degree a day. Closer cases are left to the ephemeris.
Circumpolar ClearlyCircumpolar(double lat, double decl) {
    if (MidnightAltitude(lat, decl) > kRiseAltitude + 1.0) return Circumpolar::Day;
    if (NoonAltitude(lat, decl) < kRiseAltitude - 1.0) return Circumpolar::Night;
    return Circumpolar::No;
}

// The equinox of the year, UT: Newton-like steps of 58 days per radian of solar longitude.
double VernalEquinox(int32_t year, bool& ok) {
    const double guess = static_cast<double>(year) * 365.2422 + 1721141.3;
    double j = guess;
    for (int pass = 0; pass < kEquinoxPasses; ++pass) {
        TBodyPos sun{};
        GetKoord(101, sun, j);
        if (!(sun.Lon >= 0.0)) {
            ok = false;
            return guess;
        }
        const double c = 58.0 * SinDeg(-sun.Lon);
        if (std::fabs(c) < 0.0003) break;
        j += c;
    }
    ok = true;
    return j;
}

// The local civil date of a local Julian day, with JD kept in UT as in every moment record.
TMomentRec LocalDate(int32_t calendar, double localJd, double zone) {
    TMomentRec d{};
    Julian_Data(calendar, d, localJd);
    d.JD -= zone / 24.0;
    return d;
}

}  // namespace

bool PlaceUsable(const TPlaceRec& P) {
    return std::isfinite(P.TimeZone) && std::isfinite(P.Latitude) && std::isfinite(P.Longitude);
}

bool SunAvailable(double jdUt) {
    if (!SaneJd(jdUt)) return false;
    TBodyPos sun{};
    GetKoord(101, sun, jdUt);
    return sun.Lon >= 0.0;
}

double NewYearSunrise(const TMomentRec& D, const TPlaceRec& P, bool& Ok) {
    const double zone = std::isfinite(P.TimeZone) ? P.TimeZone : 0.0;
    double e = VernalEquinox(D.Year, Ok) + zone / 24.0;  // local Julian day of the equinox
    TMomentRec l = LocalDate(D.Calendar, e, zone);
    double r = Vosh_gelios(l, P, kSunrise);
    if (24.0 * Frac(e + 0.5) > r) {  // the equinox falls after that day's sunrise
        e += 1.0;
        l = LocalDate(D.Calendar, e, zone);
        r = Vosh_gelios(l, P, kSunrise);
    }
    return Trunc(e + 0.5) - 0.5 + (r - zone) / 24.0;
}

double PreviousNewYearSunrise(const TMomentRec& D, const TPlaceRec& P, bool& Ok) {
    TMomentRec prev = D;
    if (prev.Year > std::numeric_limits<int32_t>::min()) prev.Year -= 1;
    return NewYearSunrise(prev, P, Ok);
}

}  // namespace sferon

using namespace sferon;

extern "C" double Vosh_gelios(const TMomentRec& D, const TPlaceRec& P, int32_t Kind) {
    if (Kind != kSunrise && Kind != kSunset && Kind != kNoon && Kind != kMidnight) return 0.0;
    TMomentRec day = D;
    const TPlaceRec place = P;
    if (!PlaceUsable(place)) return FallbackHour(Kind);
    day.Hour = day.Minute = day.Second = 0;
    day.Time = 0.0;
    const double zone = place.TimeZone;
    const double j = julday(day) - zone / 24.0;  // UT of local midnight
    if (!SaneJd(j)) return FallbackHour(Kind);
    const double lat = std::clamp(place.Latitude, -90.0, 90.0);
    const double lon = AngleDiff(place.Longitude, 0.0);

    double decl = 0.0;
    const bool riseOrSet = Kind == kSunrise || Kind == kSunset;
    if (riseOrSet && !SunDeclination(j, decl)) return FallbackHour(Kind);
    Circumpolar polar = riseOrSet ? ClearlyCircumpolar(lat, decl) : Circumpolar::No;

    double t = 0.0;
    if (polar == Circumpolar::No) {
        const int rc = RiseTrans(j, Kind, lat, lon, t);
        if (rc == OK) return ClockHour(t, zone);
        if (rc != -2) return FallbackHour(Kind);
        // Circumpolar on this date: day if the Sun stands above the horizon at upper transit.
        polar = NoonAltitude(lat, decl) > kRiseAltitude ? Circumpolar::Day : Circumpolar::Night;
    }
    if (polar == Circumpolar::Day) return Kind == kSunrise ? 0.0 : 24.0;
    if (RiseTrans(j, kNoon, lat, lon, t) == OK) return ClockHour(t, zone);
    return FallbackHour(kNoon);
}

extern "C" double Novruz(const TMomentRec& D, const TPlaceRec& P) {
    const TMomentRec d = D;
    const TPlaceRec p = P;
    bool ok = false;
    return NewYearSunrise(d, p, ok);
}

// Solar day: 1..30 within the twelve 30-day months from the new-year sunrise, -1, -2, ... for
// the days after the 360th. 0 when there is no answer (the Sun's position is not available,
// the date or place are not finite numbers, or the civil year is more than a year off D.JD).
extern "C" int32_t SolarDay(const TMomentRec& D, const TPlaceRec& P) {
    const TMomentRec d = D;
    const TPlaceRec p = P;
    if (!PlaceUsable(p) || !SunAvailable(d.JD)) return 0;
    const double zone = p.TimeZone;
    const double t = d.JD + zone / 24.0;  // local Julian day of the event
    bool ok = false;
    double n = NewYearSunrise(d, p, ok) + zone / 24.0;
    if (ok && n > t) n = PreviousNewYearSunrise(d, p, ok) + zone / 24.0;
    if (!ok) return 0;
    const double days = t - Trunc(n + 0.5) + 0.5;  // since the local midnight of new-year day
    // A year lasts less than 367 days; outside that the civil year disagrees with JD.
    if (!(days >= 0.0 && days < 367.0)) return 0;
    auto k = static_cast<int32_t>(Trunc(days));
    if (24.0 * Frac(days) > Vosh_gelios(d, p, kSunrise)) ++k;  // after that day's sunrise
    if (k > 360) return 360 - k;
    const int32_t r = k % 30;
    return r == 0 ? 30 : r;
}
