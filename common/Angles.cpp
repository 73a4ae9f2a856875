#include "Angles.h"

#include <cmath>

namespace orvex {

void NormalizeDegrees(double& x) {
    if (!std::isfinite(x)) {
        x = 0.0;
        return;
    }
    const double turns = x / 360.0;
    if (std::fabs(turns) < 9.0e18) x -= 360.0 * static_cast<double>(static_cast<int64_t>(turns));
    else x = std::fmod(x, 360.0);
    if (x < 0) x += 360.0;
    // A tiny negative value comes back as 360 after rounding: that is 0.
    if (x >= 360.0) x = 0.0;
}

int NormalizeDegreesInt(int& n) {
    const int before = n;
    n %= 360;
    if (n < 0) n += 360;
    return before / 360;
}

double SignedArc(double from, double to) {
    double d = to - from;
    NormalizeDegrees(d);
    if (d > 180.0) d -= 360.0;
    return d;
}

double ArcDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

int MinInt(int a, int b) { return a < b ? a : b; }

int DegreeRuler(int d) {
    static constexpr int rulers[14] = {105, 101, 104, 103, 102, 107, 106,
                                       110, 101, 109, 108, 102, 111, 112};
    return rulers[((d % 14) + 14) % 14];
}

int32_t DegreeColour(int d) {
    constexpr int32_t red = 0x0000FF, black = 0x000000, green = 0x008000;  // 0x00BBGGRR
    switch (d) {
        case 17: case 68: case 126: case 174: case 222: case 280: case 329: return red;
        case 22: case 72: case 129: case 180: case 228: case 288: case 333: return black;
        default: return green;
    }
}

}  // namespace orvex
