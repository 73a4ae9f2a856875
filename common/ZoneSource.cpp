// The date check that zone sources share with their callers; kept apart from the moment
// conversions so that the place database can be built without the astronomy library.
#include "LocalMoments.h"

#include "Calendar.h"

namespace orvex {

bool IsValidCivilDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= DaysInMonth(year, month, 0);
}

}  // namespace orvex
