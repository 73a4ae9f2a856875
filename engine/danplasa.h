// Declarations shared by the library's own units (not exported).
#pragma once

#include <cmath>

namespace sferon {

// Swiss Ephemeris writes its error messages here; nobody reads them.
inline constexpr int kErrorTextSize = 256;
extern char ErrorText[kErrorTextSize];

// Instants farther than this from day 0 (about 270000 years) are refused before any Swiss
// Ephemeris call: its series overflow there and some of its loops do not end on them.
inline constexpr double kMaxAbsJd = 1.0e8;
inline bool SaneJd(double jd) { return std::isfinite(jd) && std::fabs(jd) <= kMaxAbsJd; }

// Ephemeris time from a UT Julian day: JD + Delta T (Swiss Ephemeris). The caller checks SaneJd.
double EphemerisTime(double jdUt);

// Mean obliquity of the ecliptic at the ET Julian day, degrees (IAU 1976 within two
// centuries of J2000, Laskar 1986 beyond).
double MeanObliquity(double et);

// Nutation in longitude and obliquity at the ET Julian day, IAU 1980 series, degrees.
void Nutation(double et, double& dPsi, double& dEps);

}  // namespace sferon
