// Body positions: GetKoord, the linear points, three-point interpolation and the obliquity.
#include <cmath>

#include <swephexp.h>

#include "danplasa.h"
#include "danplasa_tables.h"
#include "sferon.h"
#include "totalUtilits.h"

using namespace sferon;

namespace {

constexpr int32_t kFlagsEcliptic = SEFLG_MOSEPH | SEFLG_SPEED;                   // 260
constexpr int32_t kFlagsEquatorial = SEFLG_MOSEPH | SEFLG_SPEED | SEFLG_EQUATORIAL;  // 2308

// Days from the epoch 1900 January 0.5 ET of the linear points.
constexpr double kLinearEpoch = 2415020.0;

// Swiss Ephemeris body number for a body code of GetKoord.
int32_t SweBody(int32_t code) {
    if (code >= 101 && code <= 110) return code - 101;
    switch (code) {
        case 112: return SE_CHIRON;
        case 113:
        case 114: return SE_TRUE_NODE;  // 114: the chart model adds 180 degrees itself
        case 115: return SE_MEAN_APOG;
        default: return code;
    }
}

// A Swiss Ephemeris call that cannot throw out of the library.
int32_t SafeCalc(double et, int32_t body, int32_t flags, double* x) {
    try {
        return swe_calc(et, body, flags, x, ErrorText);
    } catch (...) {
        return ERR;
    }
}

// The program's own points at ET. Returns false when the instant is outside the point's range.
bool OwnPoint(int32_t code, double et, double& lon, double& speed) {
    const double d = et - kLinearEpoch;
    switch (code) {
        case 111:
            // 171 degrees 39 minutes 24 seconds at the epoch.
            speed = 0.001262731;
            lon = NormalizeAngle(51497.0 / 300.0 + speed * d);
            return true;
        case 116:
            // 139 degrees 5 minutes 45 seconds at the epoch.
            speed = 0.140814;
            lon = NormalizeAngle(33383.0 / 240.0 + speed * d);
            return true;
        default:
            return TabulatedPoint(code, et, lon, speed);
    }
}

bool IsOwnPoint(int32_t code) { return code == 111 || (code >= 116 && code <= 120); }

// Body numbers whose failure means "no position": the planets, nodes, apogees and the
// asteroids Swiss Ephemeris numbers below 21, and its fictitious bodies 40..54.
bool FailureMeansUnavailable(int32_t body) {
    return (body >= 0 && body <= 20) || (body >= 40 && body <= 54);
}

}  // namespace

// An instant that is not a number or lies beyond the guarded range is treated as a failure:
// own points give Lon = -1, Speed = 0, Decl = 0; Swiss Ephemeris bodies follow the rules of a
// failed call below.
extern "C" void GetKoord(int32_t Code, TBodyPos& Pos, double JD) {
    const bool sane = SaneJd(JD);
    const double et = sane ? EphemerisTime(JD) : 0.0;

    if (IsOwnPoint(Code)) {
        Pos.Decl = 0.0;
        Pos.Speed = 0.0;
        double lon = -1.0, speed = 0.0;
        if (sane && SaneJd(et) && OwnPoint(Code, et, lon, speed)) {
            Pos.Lon = lon;
            Pos.Speed = speed;
            Pos.Lat = 0.0;
        } else {
            Pos.Lon = -1.0;  // Lat keeps what the caller's record held
        }
        return;
    }

    // Negative codes are not bodies (Swiss Ephemeris -1 is nutation and obliquity): refused.
    const int32_t body = SweBody(Code);
    double x[6] = {0, 0, 0, 0, 0, 0};
    if (sane && body >= 0 && SafeCalc(et, body, kFlagsEcliptic, x) >= 0) {
        Pos.Lon = x[0];
        Pos.Lat = x[1];
        Pos.Speed = x[3];
        double q[6] = {0, 0, 0, 0, 0, 0};
        Pos.Decl = SafeCalc(et, body, kFlagsEquatorial, q) >= 0 ? q[1] : 0.0;
        return;
    }

    Pos.Lat = 0.0;
    Pos.Speed = 1.0;
    // A code of 256 or more keeps the caller's Lon; every other failure, including the body
    // numbers 21..39 and 55..255 that nothing in the program asks for, reports "not available".
    if (Code >= 256 && !FailureMeansUnavailable(body)) return;
    Pos.Lon = -1.0;
}

extern "C" double CountFromEphemerid(double J0, double J1, double J2, double L0, double L1,
                                     double L2, double JD) {
    // Unwrap the three longitudes across 0/360 so that they increase or decrease smoothly.
    if (L1 - L0 < -180.0)
        L1 += 360.0;
    else if (L1 - L0 > 180.0)
        L0 += 360.0;
    if (L2 - L1 < -180.0) {
        L2 += 360.0;
    } else if (L2 - L1 > 180.0) {
        L1 += 360.0;
        if (L1 - L0 > 180.0) L0 += 360.0;
    }
    // The two node intervals may differ (months of unequal length).
    double n = JD - J1;
    n = n > 0 ? n / (J2 - J1) : n / (J1 - J0);
    return L1 + (n / 2.0) * ((L2 - L0) + n * (L2 + L0 - 2.0 * L1));
}

// True obliquity of the ecliptic. The Julian day goes to Swiss Ephemeris as given; an instant
// that is not a number or lies beyond the guarded range gives the mean obliquity of J2000.
extern "C" double ekliptic(double JD) {
    if (!SaneJd(JD)) return MeanObliquity(2451545.0);
    double x[6] = {0, 0, 0, 0, 0, 0};
    try {
        // With the analytical ephemeris's flag, as every other call: without it Swiss Ephemeris
        // reaches for its planet files, and failing to find them leaves the asteroid file
        // (Chiron) unreadable for the next call. Nutation and obliquity are the same either way.
        swe_calc(JD, SE_ECL_NUT, SEFLG_MOSEPH, x, ErrorText);
    } catch (...) {
    }
    return x[0];
}
