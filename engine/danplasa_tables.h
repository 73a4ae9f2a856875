// The tabulated points (codes 117..120): the table file, its loader and the interpolation.
//
// The tables live in one binary file, "sferon_tables.dat", beside the star catalogue in the
// ephemeris directory (see danplasa_ephepath.h). Little-endian, exactly 383924 bytes:
//
//   offset      size            content
//   0           8               the characters "SFTABLE1"
//   8           1332 x 8        MonthlyTable: IEEE doubles; entry k is the 1st of month
//                               k mod 12 + 1 of year 1900 + k div 12, 0h ET
//   10664       36890 x 6       DailyTable: 6-byte reals; entry k is JD 2415020.5 + k
//   232004      12660 x 6       ThreeDayTableA: 6-byte reals; entry k is JD 2415020.5 + 3k
//   307964      12660 x 6       ThreeDayTableB: the same nodes
//
// A 6-byte real: byte 0 is the exponent e with bias 129 (e = 0 is the value 0); bytes 1..5,
// little-endian, hold a 39-bit fraction f in their low 39 bits and the sign in the top bit of
// byte 5; the value is +-(1 + f / 2^39) x 2^(e - 129).
//
// Every value is a longitude of date in degrees, 0 to 360. A file of another size, without the
// mark, or with any value that is not such a longitude is rejected as a whole: the four codes
// then give "not available", as outside their range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sferon {

inline constexpr const char* kTablesFileName = "sferon_tables.dat";
inline constexpr char kTablesMark[8] = {'S', 'F', 'T', 'A', 'B', 'L', 'E', '1'};

inline constexpr int kMonthlyCount = 1332;
inline constexpr int kDailyCount = 36890;
inline constexpr int kThreeDayCount = 12660;

inline constexpr size_t kOffsetMonthly = 8;
inline constexpr size_t kOffsetDaily = kOffsetMonthly + kMonthlyCount * 8;
inline constexpr size_t kOffsetThreeDayA = kOffsetDaily + kDailyCount * 6;
inline constexpr size_t kOffsetThreeDayB = kOffsetThreeDayA + kThreeDayCount * 6;
inline constexpr size_t kTablesFileSize = kOffsetThreeDayB + kThreeDayCount * 6;

struct PointTables {
    std::vector<double> Monthly, Daily, ThreeDayA, ThreeDayB;
};

// Value of a 6-byte real.
double Real48ToDouble(const unsigned char* b);

// Decodes and checks a whole table file; false (and Out untouched) when it is not valid.
bool ParsePointTables(const unsigned char* data, size_t size, PointTables& Out);

// Longitude and daily speed of tabulated point 117..120 at the ET Julian day from the given
// tables; false when the instant is outside the point's range.
bool InterpolatePoint(const PointTables& tables, int32_t code, double et, double& lon,
                      double& speed);

// The same from the table file of the current ephemeris directory (loaded once and kept
// while that file stays the same); false also when there is no valid file.
bool TabulatedPoint(int32_t code, double et, double& lon, double& speed);

}  // namespace sferon
