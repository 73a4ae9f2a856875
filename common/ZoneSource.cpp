// The registered zone source and the date check it shares with its callers; kept apart from the
// moment conversions so that the place database can be built without the astronomy library.
#include "LocalMoments.h"

#include "Calendar.h"

namespace orvex {

namespace {
const TZoneSource* g_zoneSource = nullptr;
}

void SetZoneSource(const TZoneSource* source) { g_zoneSource = source; }
const TZoneSource* ZoneSource() { return g_zoneSource; }

bool IsValidCivilDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= DaysInMonth(year, month, 0);
}

}  // namespace orvex
