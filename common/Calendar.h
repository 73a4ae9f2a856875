// Lengths of years and months in the two calendar styles, for astronomical years (0 is 1 BC).
// Header only, so that libraries which link nothing of the common helpers (the card file) use
// the same rule.
#pragma once

namespace orvex {

namespace calendar_detail {
// The remainder in 0..d-1 also for negative years.
constexpr int Mod(int a, int d) { return ((a % d) + d) % d; }
}  // namespace calendar_detail

// calendar 0 Gregorian (new style), 1 Julian (old style).
constexpr bool IsLeapYear(int year, int calendar) {
    using calendar_detail::Mod;
    if (calendar == 1) return Mod(year, 4) == 0;
    return Mod(year, 4) == 0 && (Mod(year, 100) != 0 || Mod(year, 400) == 0);
}

// Days of month 1..12 of the year; 0 for a month out of range.
constexpr int DaysInMonth(int year, int month, int calendar) {
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year, calendar) ? 29 : days[month - 1];
}

}  // namespace orvex
