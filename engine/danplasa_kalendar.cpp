// The cyclic calendar (Kalendar): the year in the 32-year cycle, the 30-day month and day
// counted from the new-year sunrise, and 64 hours of 16 minutes that follow the Sun's quarters
// of the day (sunrise-noon-sunset-midnight-sunrise).
//
// Where there is no answer (the date, zone, latitude or longitude is not a finite number, the
// Sun's position is not available for the event or its new year, or the civil year of the
// record lies more than a year away from its Julian day) every field is 0. On
// polar days and nights the quarters use the sunrise and sunset values that Vosh_gelios gives
// there (danplasa_sun.cpp); the hour and minute are kept within 0..15 of their quarter.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "danplasa_sun.h"
#include "sferon.h"
#include "totalUtilits.h"

using namespace sferon;

namespace {

// The sixteenth of a span of s hours that e hours fall in, kept within 0..15.
int32_t Sixteenth(double e, double s) {
    const double k = Trunc(e / s);  // Trunc gives 0 for a non-finite quotient
    return static_cast<int32_t>(std::clamp(k, 0.0, 15.0));
}

}  // namespace

extern "C" void Kalendar(const TMomentRec& D, const TPlaceRec& P, TKalendarRec& R) {
    TMomentRec w = D;  // the working date; the quarters below may move it by a day
    const TPlaceRec p = P;
    R = TKalendarRec{};
    if (!PlaceUsable(p) || !SunAvailable(w.JD)) return;
    const double zone = p.TimeZone;

    int64_t y = (static_cast<int64_t>(w.Year) - 18) % 32;
    if (y < 0) y += 32;
    const double t = w.JD + zone / 24.0;  // local Julian day of the event
    bool ok = false;
    double n = NewYearSunrise(w, p, ok) + zone / 24.0;
    if (ok && n > t) {
        y = y == 0 ? 31 : y - 1;
        n = PreviousNewYearSunrise(w, p, ok) + zone / 24.0;
    }
    const double q = t - Trunc(n + 0.5) + 0.5;  // days since the local midnight of new-year day
    // A year lasts less than 367 days; outside that the civil year of D disagrees with D.JD.
    if (!ok || !(q >= 0.0 && q < 367.0)) return;

    auto h = static_cast<int32_t>(Trunc(q));
    const double l = 24.0 * Frac(q);  // local clock hour of the event
    const double r = Vosh_gelios(w, p, kSunrise);
    if (l <= r) --h;  // before sunrise the day still belongs to the previous day

    R.YearNo = static_cast<int32_t>(y);
    R.MonthNo = h / 30;
    R.DayNo = h % 30;
    if (h >= 360) R.DayNo = -(h % 30) - 1;

    // The current quarter: base m, length s and time e elapsed in it (hours).
    double m = 0, s = 0, e = 0;
    const double sunset = Vosh_gelios(w, p, kSunset);
    if (l >= r && l < sunset) {  // day
        const double noon = Vosh_gelios(w, p, kNoon);
        if (l < noon) {
            m = 0, s = noon - r, e = l - r;
        } else {
            m = 16, s = sunset - noon, e = l - noon;
        }
    } else if (l >= r) {  // evening, or night after sunset
        const double mid = Vosh_gelios(w, p, kMidnight);
        if (mid > 12 && l < mid) {
            m = 32, s = mid - sunset, e = l - sunset;
        } else if (mid > 12) {
            IncDay(w, p, 1, w);
            const double r2 = Vosh_gelios(w, p, kSunrise);
            m = 48, s = 24 - mid + r2, e = l - mid;
        } else {
            IncDay(w, p, 1, w);
            double mid2 = Vosh_gelios(w, p, kMidnight);
            if (mid2 > 12) mid2 = 0;
            m = 32, s = 24 - sunset + mid2, e = l - sunset;
        }
    } else {  // before sunrise
        const double mid = Vosh_gelios(w, p, kMidnight);
        if (mid > 12) {
            IncDay(w, p, -1, w);
            const double mid2 = Vosh_gelios(w, p, kMidnight);
            m = 48;
            if (mid2 > 12) {
                e = l + (24 - mid2), s = (24 - mid2) + r;
            } else {
                e = l, s = r;
            }
        } else if (l >= mid) {
            m = 48, s = r - mid, e = l - mid;
        } else {
            IncDay(w, p, -1, w);
            const double ss = Vosh_gelios(w, p, kSunset);
            m = 32, s = (24 - ss) + mid, e = (24 - ss) + l;
        }
    }

    s /= 16.0;
    const int32_t k = Sixteenth(e, s);
    R.HourNo = static_cast<int32_t>(m) + k;
    e -= k * s;
    s /= 16.0;
    R.MinuteNo = Sixteenth(e, s);
}
