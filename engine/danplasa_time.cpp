// Time exports: Julian days, civil dates, week days and moving a date by whole days.
#include <cmath>

#include <swephexp.h>

#include "danplasa.h"
#include "sferon.h"
#include "totalUtilits.h"

using namespace sferon;

namespace {
// Swiss Ephemeris treats its calendar flag as Gregorian only when it equals 1.
int SweCalendar(int32_t calendar) { return calendar == 0 ? SE_GREG_CAL : SE_JUL_CAL; }

// swe_revjul and swe_julday work on finite numbers of sensible size only; anything else is
// mapped to J2000 (a time of day to 0 h) so the result stays a valid record instead of an
// undefined integer conversion.
constexpr double kJ2000 = 2451545.0;
double FiniteOr(double x, double fallback) { return std::isfinite(x) ? x : fallback; }
double SaneOr(double jd, double fallback) { return SaneJd(jd) ? jd : fallback; }
}  // namespace

extern "C" double julday(const TMomentRec& D) {
    return swe_julday(D.Year, D.Month, D.Day, FiniteOr(D.Time, 0.0), SweCalendar(D.Calendar));
}

extern "C" void Julian_Data(int32_t Style, TMomentRec& D, double JD) {
    int y = 0, m = 0, d = 0;
    double hour = 0;
    // Half a second added so that the seconds come out rounded to the nearest second.
    swe_revjul(SaneOr(JD, kJ2000) + 0.5 / 86400.0, SweCalendar(Style), &y, &m, &d, &hour);
    D.Year = y;
    D.Month = static_cast<uint16_t>(m);
    D.Day = static_cast<uint16_t>(d);
    D.Time = hour;
    D.Calendar = Style;
    D.JD = JD;
    double x = D.Time + 1.0 / 3600000.0;
    D.Hour = static_cast<uint16_t>(Trunc(x));
    double xm = Frac(x) * 60.0;
    D.Minute = static_cast<uint16_t>(Trunc(xm));
    D.Second = static_cast<uint16_t>(Trunc(Frac(xm) * 60.0));
}

extern "C" int32_t day_of_week(double JD) { return swe_day_of_week(SaneOr(JD, kJ2000)); }

extern "C" void IncDay(const TMomentRec& D, const TPlaceRec& P, int32_t Days, TMomentRec& Out) {
    const TMomentRec d = D;  // the caller may pass the same record as D and Out
    const double zone = P.TimeZone;
    Julian_Data(d.Calendar, Out, d.JD + zone / 24.0 + Days);
    Out.JD -= zone / 24.0;
}
