// A cheap bound on where a catalogue star stands on the ecliptic of a date, so that a caller
// looking for stars near given longitudes computes exactly only the stars that can be there.
//
// The bound. The apparent position Swiss Ephemeris gives for a star is its catalogue direction,
// moved along a straight line in space by its proper motion and radial velocity, then shifted
// by annual parallax, light deflection and aberration, and finally turned into the ecliptic and
// equinox of date by precession and nutation. The window here takes the catalogue direction at
// its epoch, turns it by the very rotation Swiss Ephemeris uses for the date (read off the
// Sun's position and motion in both frames), and widens it by
//   - the angle the straight-line motion moves the star since the epoch, exactly: with the
//     proper motion mu, the radial velocity v and the distance d, tan(angle) =
//     mu t / (1 + v t / d); a star whose line passes the observer gets no window;
//   - kApparentShiftBound for everything else: aberration at most 20.5", light deflection at
//     most 1.75" outside the Sun's disc, parallax at most 0.77" (the nearest star), the
//     frame bias 0.02"; 23" in all, held as 36".
// Every point within angle a of a direction at ecliptic latitude b lies within
// asin(sin a / cos b) of its longitude (a cap around the direction touching two meridians);
// when the cap reaches a pole (a >= 90 - |b|) every longitude is possible and there is no
// window. The bound holds for any date; nothing in it depends on the years.
#pragma once

#include <string_view>

namespace sferon {

// Aberration, light deflection, parallax and frame bias together stay below this, degrees.
inline constexpr double kApparentShiftBound = 36.0 / 3600.0;

// A catalogue star as the window needs it.
struct StarMotion {
    bool Known = false;      // false: no window (e.g. an equinox other than J2000 or ICRS)
    double X = 0, Y = 0, Z = 1;  // unit vector of the catalogue direction, equator of J2000
    double EpochJd = 2451545.0;  // the catalogue epoch
    double MotionPerDay = 0;     // total proper motion, radians per day
    double ApproachPerDay = 0;   // radial velocity over distance, per day (0 without parallax)
};

// From the catalogue fields: equinox text (up to a NUL, as a C string), right ascension in
// hours, declination in degrees, proper motions in 0.001"/year (right ascension already times
// cos(declination)), radial velocity in km/s and parallax in 0.001".
StarMotion StarMotionOf(std::string_view Equinox, double RaHours, double DecDegrees, double PmRa,
                        double PmDec, double RadialKms, double ParallaxMas);

// The rotation from the equator of J2000 to the true ecliptic and equinox of a date, as Swiss
// Ephemeris applies it to the analytical ephemeris (SEFLG_MOSEPH). Ok is false when Swiss
// Ephemeris gives no position for the date.
struct FrameOfDate {
    bool Ok = false;
    double R[3][3] = {};
};
FrameOfDate FrameAt(double JD);

// The approximate ecliptic longitude of date of the star and the half-width in degrees of the
// window (around Lon, modulo 360) that holds the longitude Swiss Ephemeris gives for it.
// Returns false when there is no window.
bool StarWindowAt(const StarMotion& Star, const FrameOfDate& Frame, double JD, double& Lon,
                  double& HalfWidth);

}  // namespace sferon
