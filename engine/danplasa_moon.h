// The engine's own new-moon and moonrise formulas, used by MoonDay. They are inline so that
// the tests can check them directly against the Swiss Ephemeris; they call only exports.
//
// Bounds chosen for the refinements:
// - New moon: at most kNewMoonPasses corrections. Each pass removes about 60 % of the error
//   (0.05 day per degree against the true 0.082), so the tolerance of 1 arc second is met
//   within about ten passes. Without a position (Lon = -1.0 outside the ephemeris range) the
//   search stops at once with the mean-lunation estimate and reports it as not found.
// - Moonrise: at most 41 passes, as the formula itself prescribes.
//
// The moonrise is approximate: the Moon's place is taken at one instant of the day rather
// than at its rising, so the hour is off by up to about an hour and a quarter.
#pragma once

#include <cmath>
#include <cstdint>

#include "sferon.h"
#include "totalUtilits.h"

namespace sferon {

inline constexpr int kNewMoonPasses = 100;
inline constexpr int kMoonrisePasses = 41;

// The obliquity last used by a moonrise step (the library keeps it between calls).
inline double& MoonObliquity() {
    static double eps = 0.0;
    return eps;
}

// The mean new moon of the lunation counted from the 1900 epoch, with the main periodic terms.
inline double MeanNewMoon(double jd) {
    const double k = std::floor((jd - 2415020.0) * 0.0027378507871321013 * 12.3685);
    const double T = k * 0.0008085054776246109;
    const double T2 = T * T;
    const double M = NormalizeAngle(359.2242 + 29.10535608 * k - (0.0000333 + 0.00000347 * T) * T2);
    const double Mp =
        NormalizeAngle(306.0253 + 385.81691806 * k + (0.0107306 + 0.00001236 * T) * T2);
    const double F = NormalizeAngle(21.2964 + 390.67050646 * k - (0.0016528 + 0.00000239 * T) * T2);
    return 2415020.75933 + 29.53058868 * k + (0.0001178 - 0.000000155 * T) * T2 +
           0.00033 * SinDeg(166.56 + 132.87 * T - 0.009173 * T2) +
           (0.1734 - 0.000393 * T) * SinDeg(M) + 0.0021 * SinDeg(2 * M) - 0.4068 * SinDeg(Mp) +
           0.0161 * SinDeg(2 * Mp) - 0.0004 * SinDeg(3 * Mp) + 0.0104 * SinDeg(2 * F) -
           0.0051 * SinDeg(M + Mp) - 0.0074 * SinDeg(M - Mp) + 0.0004 * SinDeg(2 * F + M) -
           0.0004 * SinDeg(2 * F - M) - 0.0006 * SinDeg(2 * F + Mp) + 0.0010 * SinDeg(2 * F - Mp) +
           0.0005 * SinDeg(2 * Mp + M);
}

// The new moon of the lunation of D's civil date (julday(D)), UT Julian day, refined until Sun
// and Moon are within one arc second. Found is false when positions were not available.
inline double NewMoon(const TMomentRec& D, bool& Found) {
    double j = MeanNewMoon(julday(D));
    Found = false;
    if (!std::isfinite(j)) return j;
    for (int pass = 0; pass < kNewMoonPasses; ++pass) {
        TBodyPos sun{}, moon{};
        GetKoord(101, sun, j);
        GetKoord(102, moon, j);
        if (!(sun.Lon >= 0.0) || !(moon.Lon >= 0.0)) return j;
        const double c = AngleDiff(sun.Lon, moon.Lon);
        if (std::fabs(c) < 1.0 / 3600.0) break;
        j += 0.05 * c;
    }
    Found = true;
    return j;
}

// One rise step: the UT hour of the Moon's rising on W's civil date from its position at
// W.JD minus the zone.
inline void MoonriseStep(TMomentRec& W, const TPlaceRec& P) {
    const double T = W.JD - P.TimeZone / 24.0;
    const double eps = ekliptic(T);
    MoonObliquity() = eps;
    TBodyPos moon{};
    GetKoord(102, moon, T);
    const double lam = moon.Lon, beta = moon.Lat;
    const double se = SinDeg(eps), ce = CosDeg(eps);
    const double alpha =
        ArcTanDeg(SinDeg(lam) * ce - TanDeg(beta) * se, CosDeg(lam)) / 15.0;  // hours
    const double delta = ArcSinDeg(SinDeg(beta) * ce + CosDeg(beta) * se * SinDeg(lam));
    double h0 = ArcCosDegRaw(-TanDeg(P.Latitude) * TanDeg(delta));
    if (h0 < 0) h0 += 180.0;
    const double s = NormalizeHours(alpha + 24.0 - h0 / 15.0);  // sidereal time of rising
    double g = s - (P.Longitude - 0.83) / 15.0;                 // the same at Greenwich
    if (g < 0) g += 24.0;
    g -= 1.0 / 18.0;
    TMomentRec day0 = W;
    day0.Time = 0.0;
    W.Time = NormalizeHours(g - sidtime(julday(day0))) * (1.0 - 9.824041666666666 / 3600.0);
}

// The local clock hour of moonrise on R's civil date, 0 when the Moon does not rise that day.
inline double MoonriseHour(TMomentRec R, const TPlaceRec& P) {
    const int askedDay = R.Day;
    R.Hour = R.Minute = R.Second = 0;
    R.Time = 0.0;
    TMomentRec W{};
    Julian_Data(R.Calendar, W, julday(R) - P.TimeZone / 24.0);
    for (int pass = 1; pass <= kMoonrisePasses; ++pass) {
        const double prev = W.Time;
        MoonriseStep(W, P);
        // A rise earlier in W's UT date than the local midnight belongs to the local day
        // before: take the next UT date. On the first pass prev is that midnight's UT hour,
        // which lies in the morning for zones west of Greenwich and from +12 east, so it is
        // compared as it is; later passes move only when the estimate wraps past 24 h.
        const bool earlier = pass == 1 ? W.Time < prev : (prev > W.Time && prev > 12.0);
        if (earlier) Julian_Data(R.Calendar, W, julday(W) + 1.0);
        if (std::fabs(W.Time - prev) < 0.00034722) break;
    }
    Julian_Data(R.Calendar, R, julday(W) + P.TimeZone / 24.0);
    R.JD -= P.TimeZone / 24.0;
    return R.Day == askedDay ? R.Time : 0.0;
}

}  // namespace sferon
