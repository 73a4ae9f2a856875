// The registered zone source and the date check it shares with its callers; kept apart from the
// moment conversions so that the place database can be built without the astronomy library.
#include "LocalMoments.h"

namespace orvex {

namespace {
const TZoneSource* g_zoneSource = nullptr;
}

void SetZoneSource(const TZoneSource* source) { g_zoneSource = source; }
const TZoneSource* ZoneSource() { return g_zoneSource; }

bool IsValidCivilDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + ((month == 2 && leap) ? 1 : 0);
}

}  // namespace orvex
