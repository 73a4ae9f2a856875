// GetInEclipse: is a lunar or solar eclipse within a window of days around an instant?
#include <cmath>

#include <swephexp.h>

#include "danplasa.h"
#include "sferon.h"

using namespace sferon;

namespace {

constexpr int32_t kFlags = SEFLG_MOSEPH;
constexpr int32_t kAnyType = 0;

// Time of maximum of the first eclipse from start in one direction; -1 when the search fails.
double LunarEclipse(double start, bool backward) {
    double t[10] = {0};
    const int32_t status = swe_lun_eclipse_when(start, kFlags, kAnyType, t, backward ? 1 : 0, ErrorText);
    return status == ERR ? -1.0 : t[0];
}

double SolarEclipse(double start, bool backward) {
    double t[10] = {0};
    const int32_t status =
        swe_sol_eclipse_when_glob(start, kFlags, kAnyType, t, backward ? 1 : 0, ErrorText);
    return status == ERR ? -1.0 : t[0];
}

}  // namespace

// A lunar eclipse is looked for first (forward from JD - 1, then backward from JD + 1), then a
// solar one in the same way; the first maximum within Window days is reported. An instant or
// window that is not a finite number, a negative window, or an instant beyond the guarded range
// finds nothing.
extern "C" bool GetInEclipse(double& When, int32_t& Kind, double JD, double Window) {
    if (!SaneJd(JD) || !std::isfinite(Window) || Window < 0) return false;
    struct Search {
        bool lunar;
        bool backward;
    };
    constexpr Search searches[4] = {{true, false}, {true, true}, {false, false}, {false, true}};
    try {
        for (const Search& s : searches) {
            const double start = s.backward ? JD + 1.0 : JD - 1.0;
            const double f = s.lunar ? LunarEclipse(start, s.backward) : SolarEclipse(start, s.backward);
            if (f > 0 && std::fabs(f - JD) <= Window) {
                When = f;
                Kind = s.lunar ? 2 : 1;
                return true;
            }
        }
    } catch (...) {
    }
    return false;
}
