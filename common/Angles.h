// Angle arithmetic in degrees and the two lookup tables by whole degree.
#pragma once

#include <cstdint>

namespace orvex {

// x := x - 360 * Trunc(x / 360), then + 360 when negative: the result lies in [0, 360).
// Non-finite x or |x| beyond the 64-bit range gives 0 (no undefined conversion).
void NormalizeDegrees(double& x);
// n := n mod 360, + 360 when negative; returns the value before reduction div 360.
int NormalizeDegreesInt(int& n);
// The arc from 'from' to 'to' in (-180, 180].
double SignedArc(double from, double to);
// The distance of two angles in [0, 180].
double ArcDistance(double a, double b);
int MinInt(int a, int b);

// The ruling body code of whole degree d (negative d counted from the end of the cycle).
int DegreeRuler(int d);
// Colour of whole degree d as 0x00BBGGRR: red, black or green (0, 128, 0).
int32_t DegreeColour(int d);

}  // namespace orvex
