// Numeric helpers shared inside the library (not exported).
#pragma once

#include <cmath>

namespace sferon {

inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;

// Trunc truncates toward zero; Frac(x) = x - Trunc(x). Non-finite input gives 0 so that
// callers never carry NaN into integer conversions.
double Trunc(double x);
double Frac(double x);

double SinDeg(double x);
double CosDeg(double x);

double NormalizeAngle(double x);   // [0, 360)
double NormalizeHours(double x);   // [0, 24)
double AngleDiff(double a, double b);  // [-180, 180)
double TanDeg(double x);
double ArcSinDeg(double x);
double ArcCosDegRaw(double x);     // (-90, 90]; callers add 180 to a negative result
double ArcTanDeg(double y, double x);  // [0, 360)

}  // namespace sferon
