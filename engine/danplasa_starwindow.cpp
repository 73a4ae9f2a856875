// Windows around catalogue stars on the ecliptic of a date (see danplasa_starwindow.h).
#include "danplasa_starwindow.h"

#include <cmath>
#include <cstring>

#include <swephexp.h>

#include "danplasa.h"
#include "totalUtilits.h"

namespace sferon {

namespace {

constexpr double kDaysPerYear = 365.25;
constexpr double kAuPerParsec = 206264.806247;
constexpr double kKmPerAu = 149597870.7;
// Swiss Ephemeris puts a star without parallax at this distance, in AU.
constexpr double kDistanceWithoutParallax = 1e9;

using Vec = double[3];

void Cross(const double* a, const double* b, double* out) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool Normalize(double* v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 0) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

// An orthonormal basis from two directions that are not parallel: a, a x b, a x (a x b).
bool Basis(const double* a, const double* b, double (&e)[3][3]) {
    std::memcpy(e[0], a, sizeof(Vec));
    if (!Normalize(e[0])) return false;
    Cross(e[0], b, e[1]);
    if (!Normalize(e[1])) return false;
    Cross(e[0], e[1], e[2]);
    return Normalize(e[2]);
}

// Geocentric cartesian position of a body in both frames; false when Swiss Ephemeris fails.
bool BodyInBothFrames(double jd, int body, double* j2000, double* ofDate) {
    double x[6];
    if (swe_calc(jd, body, SEFLG_MOSEPH | SEFLG_XYZ | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_NONUT, x,
                 ErrorText) < 0)
        return false;
    std::memcpy(j2000, x, sizeof(Vec));
    if (swe_calc(jd, body, SEFLG_MOSEPH | SEFLG_XYZ, x, ErrorText) < 0) return false;
    std::memcpy(ofDate, x, sizeof(Vec));
    return true;
}

}  // namespace

StarMotion StarMotionOf(std::string_view Equinox, double RaHours, double DecDegrees, double PmRa,
                        double PmDec, double RadialKms, double ParallaxMas) {
    StarMotion s;
    // Only positions given for J2000 are turned by the rotation of J2000; a star of another
    // equinox, or with a parallax that is not a distance, is always computed exactly.
    Equinox = Equinox.substr(0, Equinox.find('\0'));
    const bool j2000 = Equinox == "2000" || Equinox == "ICRS";
    const double values[] = {RaHours, DecDegrees, PmRa, PmDec, RadialKms, ParallaxMas};
    for (double v : values)
        if (!std::isfinite(v)) return s;
    if (!j2000 || ParallaxMas < 0) return s;
    const double ra = RaHours * 15.0 * kDegToRad;
    const double dec = DecDegrees * kDegToRad;
    s.X = std::cos(dec) * std::cos(ra);
    s.Y = std::cos(dec) * std::sin(ra);
    s.Z = std::sin(dec);
    s.MotionPerDay = std::hypot(PmRa, PmDec) / 1000.0 / 3600.0 * kDegToRad / kDaysPerYear;
    const double distanceAu =
        ParallaxMas > 0 ? kAuPerParsec / (ParallaxMas / 1000.0) : kDistanceWithoutParallax;
    s.ApproachPerDay = RadialKms * 86400.0 / kKmPerAu / distanceAu;
    s.Known = true;
    return s;
}

FrameOfDate FrameAt(double JD) {
    FrameOfDate f;
    // Two bodies seen in both frames fix the rotation; the Moon is never exactly in line with
    // the Sun, and Mars stands in when it comes close.
    double sunA[3], sunB[3], otherA[3], otherB[3];
    if (!BodyInBothFrames(JD, SE_SUN, sunA, sunB)) return f;
    if (!BodyInBothFrames(JD, SE_MOON, otherA, otherB)) return f;
    double a[3][3], b[3][3];
    Vec c;
    Cross(sunA, otherA, c);
    const double sinSep = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) /
                          (std::sqrt(sunA[0] * sunA[0] + sunA[1] * sunA[1] + sunA[2] * sunA[2]) *
                           std::sqrt(otherA[0] * otherA[0] + otherA[1] * otherA[1] + otherA[2] * otherA[2]));
    if (!(sinSep > 1e-3) && !BodyInBothFrames(JD, SE_MARS, otherA, otherB)) return f;
    if (!Basis(sunA, otherA, a) || !Basis(sunB, otherB, b)) return f;
    // R = B^T A maps the J2000 basis onto the basis of date.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) f.R[i][j] = b[0][i] * a[0][j] + b[1][i] * a[1][j] + b[2][i] * a[2][j];
    f.Ok = true;
    return f;
}

bool StarWindowAt(const StarMotion& Star, const FrameOfDate& Frame, double JD, double& Lon,
                  double& HalfWidth) {
    if (!Star.Known || !Frame.Ok || !std::isfinite(JD)) return false;
    const double t = JD - Star.EpochJd;
    // Straight-line motion since the epoch: seen from the observer the star turns by
    // atan(mu t / (1 + v t / d)); beyond the point where the line passes us, no window.
    const double along = 1.0 + Star.ApproachPerDay * t;
    if (!(along > 0)) return false;
    const double moved = std::atan2(Star.MotionPerDay * std::fabs(t), along) * kRadToDeg;
    const double radius = moved + kApparentShiftBound;

    const double v[3] = {Frame.R[0][0] * Star.X + Frame.R[0][1] * Star.Y + Frame.R[0][2] * Star.Z,
                         Frame.R[1][0] * Star.X + Frame.R[1][1] * Star.Y + Frame.R[1][2] * Star.Z,
                         Frame.R[2][0] * Star.X + Frame.R[2][1] * Star.Y + Frame.R[2][2] * Star.Z};
    const double lat = std::asin(std::fmax(-1.0, std::fmin(1.0, v[2]))) * kRadToDeg;
    if (radius >= 90.0 - std::fabs(lat)) return false;  // the cap reaches a pole
    Lon = NormalizeAngle(std::atan2(v[1], v[0]) * kRadToDeg);
    // A thousandth of an arcsecond more covers the rounding of the rotation and the angles.
    HalfWidth = std::asin(SinDeg(radius) / CosDeg(lat)) * kRadToDeg + 1e-3 / 3600.0;
    return true;
}

}  // namespace sferon
