#include "totalUtilits.h"

#include <cmath>

namespace sferon {

double Trunc(double x) { return std::isfinite(x) ? std::trunc(x) : 0.0; }

double Frac(double x) { return std::isfinite(x) ? x - std::trunc(x) : 0.0; }

// The processor cannot reduce a non-finite argument: the result is 0, as documented.
double SinDeg(double x) { return std::isfinite(x) ? std::sin(x * kDegToRad) : 0.0; }
double CosDeg(double x) { return std::isfinite(x) ? std::cos(x * kDegToRad) : 0.0; }

// x - 360 Trunc(x/360), computed exactly by fmod: the product form loses every digit for
// large x (from about 1e17 on it can even come out negative after the correction below).
double NormalizeAngle(double x) {
    if (!std::isfinite(x)) return 0.0;
    double r = std::fmod(x, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r -= 360.0;  // -1e-17 + 360 rounds to 360
    return r;
}

// 24 Frac(x/24), by fmod for the same reason.
double NormalizeHours(double x) {
    if (!std::isfinite(x)) return 0.0;
    double r = std::fmod(x, 24.0);
    if (r < 0) r += 24.0;
    if (r >= 24.0) r -= 24.0;
    return r;
}

double AngleDiff(double a, double b) {
    double d = NormalizeAngle(a - b);
    if (d >= 180.0) d -= 360.0;
    return d;
}

double TanDeg(double x) {
    if (x == 90.0) x = 89.99999999999;
    return std::isfinite(x) ? std::tan(x * kDegToRad) : 0.0;
}

double ArcSinDeg(double x) {
    if (x == 1.0) return 90.0;
    if (x == -1.0) return -90.0;
    if (std::isnan(x)) return 0.0;
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    if (x == 1.0) return 90.0;
    if (x == -1.0) return -90.0;
    return std::atan(x / std::sqrt(1.0 - x * x)) * kRadToDeg;
}

double ArcCosDegRaw(double x) {
    if (x == 0.0) return 90.0;
    if (std::isnan(x)) return 90.0;
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    return std::atan(std::sqrt(1.0 - x * x) / x) * kRadToDeg;
}

double ArcTanDeg(double y, double x) {
    if (x == 0.0) x = 1e-9;
    double r = std::atan(y / x) * kRadToDeg;
    if (std::isnan(r)) return 0.0;
    if (x < 0) return r + 180.0;
    if (y < 0) return r + 360.0;
    return r;
}

}  // namespace sferon
