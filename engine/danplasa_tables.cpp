// Loading the point tables and interpolating them (codes 117..120).
#include "danplasa_tables.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "danplasa_ephepath.h"
#include "sferon.h"
#include "totalUtilits.h"

namespace sferon {

namespace {

// Node i + 2 of a five-node window is centred at this epoch plus the step times (i + 2), in days,
// so the day tables are read from here in steps of 1 or 3 days.
constexpr double kTableEpoch = 2415020.5;  // 1900-01-01 0h, node 0 of the day tables

// Range of ET for which each point is given.
constexpr double kMonthlyFirst = 2415020.0, kMonthlyLast = 2455500.0;
// With 36890 daily entries the last node is JD 2451909.5, so the daily range ends half a day past
// it and the last half day is extrapolated.
constexpr double kDailyFirst = 2415021.0, kDailyLast = 2451910.0;
constexpr double kThreeDayFirst = 2415020.0, kThreeDayLast = 2453005.0;

bool ValidLongitude(double x) { return std::isfinite(x) && x >= 0.0 && x <= 360.0; }

// Decodes count 6-byte reals one after another; the first value that is not finite or lies outside
// 0..360 stops the read with false, leaving out partly filled for the caller to discard.
bool ReadReals(const unsigned char* p, int count, std::vector<double>& out) {
    out.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        out[k] = Real48ToDouble(p + 6 * k);
        if (!ValidLongitude(out[k])) return false;
    }
    return true;
}

// Five-point Stirling interpolation around node c = i + 2 at step units from the centre.
double Stirling5(const double* y, double n) {
    const double d1 = AngleDiff(y[1], y[0]);
    const double d2 = AngleDiff(y[2], y[1]);
    const double d3 = AngleDiff(y[3], y[2]);
    const double d4 = AngleDiff(y[4], y[3]);
    const double b = d3 - d2;
    const double j = b - (d2 - d1);
    const double k = (d4 - d3) - b;
    const double n2 = n * n;
    return y[2] + n * (d2 + d3) / 2.0 + n2 * b / 2.0 + n * (n2 - 1.0) * (j + k) / 12.0 +
           n2 * (n2 - 1.0) * (k - j) / 24.0;
}

bool FiveNodePoint(const std::vector<double>& table, bool daily, double et, double& lon,
                   double& speed) {
    const double first = daily ? kDailyFirst : kThreeDayFirst;
    const double last = daily ? kDailyLast : kThreeDayLast;
    if (!(et >= first && et <= last)) return false;
    const int step = daily ? 1 : 3;
    // Days from the node JD 2415022.5: et = 2415030.0 gives 7, so the daily window starts at i = 7
    // with centre node 9 at 2415029.5 and n = 0.5; three-day, i = 7 / 3 - 1 = 1, same centre, n =
    // 0.5 / 3.
    const long days = static_cast<long>(Trunc(et - 0.5)) - 2415022L;
    long i = daily ? days : days / 3 - 1;  // C++ division truncates toward zero
    const long maxI = static_cast<long>(table.size()) - 5;
    // Clamping keeps all five nodes inside the table; near the ends n then goes past ±0.5, e.g.
    // daily et = 2415021.0 gives i = 0, centre 2415022.5, n = -1.5.
    if (i < 0) i = 0;
    if (i > maxI) i = maxI;
    const double centre = kTableEpoch + static_cast<double>(step) * static_cast<double>(i + 2);
    const double n = (et - centre) / step;
    const double value = Stirling5(&table[static_cast<size_t>(i)], n);
    // A step of 0.01 in n is 0.01 x step days, so the difference times 100 / step is degrees per
    // day.
    speed = (Stirling5(&table[static_cast<size_t>(i)], n + 0.01) - value) * 100.0 / step;
    lon = NormalizeAngle(value);
    return true;
}

// Three-point interpolation in the monthly table; the nodes are months since January 1900.
bool MonthlyPoint(const std::vector<double>& table, double et, double& lon, double& speed) {
    if (!(et >= kMonthlyFirst && et <= kMonthlyLast)) return false;
    TMomentRec date{};
    Julian_Data(0, date, et);
    // Months since January 1900; before the 15th the window starts a month earlier, so 10 March
    // 1950 uses 1 February, 1 March and 1 April, while 20 March uses March, April and May.
    long first = (static_cast<long>(date.Year) - 1900L) * 12 + (date.Month - 1);
    if (date.Day < 15) first -= 1;
    // Before the 15th of January 1900 there is no December 1899: the first three months are
    // used, extrapolating by at most half a day before their first node.
    if (first < 0) first = 0;
    // Clamped so the three nodes stay within the table's 1332 months.
    const long last = static_cast<long>(table.size()) - 3;
    if (first > last) first = last;
    double j[3], l[3];
    for (int k = 0; k < 3; ++k) {
        const long m = first + k;
        TMomentRec node{};
        node.Year = static_cast<int32_t>(1900 + m / 12);
        node.Month = static_cast<uint16_t>(m % 12 + 1);
        node.Day = 1;
        node.Time = 0.0;
        node.Calendar = 0;
        j[k] = julday(node);
        l[k] = table[static_cast<size_t>(m)];
    }
    const double value = CountFromEphemerid(j[0], j[1], j[2], l[0], l[1], l[2], et);
    speed = (CountFromEphemerid(j[0], j[1], j[2], l[0], l[1], l[2], et + 0.01) - value) * 100.0;
    if (speed > 180.0)
        speed -= 360.0;
    else if (speed < -180.0)
        speed += 360.0;
    lon = NormalizeAngle(value);
    return true;
}

// The tables of the current ephemeris directory, with the identity of the file they came from.
struct TablesCache {
    std::string path;
    // A size of -1 matches no file, so the first call always reads.
    off_t size = -1;
    long long mtimeNs = 0;
    bool valid = false;
    PointTables tables;
};

TablesCache& Cache() {
    static TablesCache cache;
    return cache;
}

const PointTables* CurrentTables() {
    TablesCache& cache = Cache();
    const std::string path = EphemerisDataFile(kTablesFileName);
    struct stat st;
    // Resetting here makes a file that reappears at the same path be read again.
    if (path.empty() || stat(path.c_str(), &st) != 0) {
        cache = TablesCache{};
        return nullptr;
    }
    // st_mtim is the POSIX nanosecond timestamp, combined into one count of nanoseconds.
    const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    // A file that changes path, size or time is reread; a rejected file keeps valid false and is
    // not reread until one of these changes.
    if (path != cache.path || st.st_size != cache.size || mtime != cache.mtimeNs) {
        cache = TablesCache{};
        cache.path = path;
        cache.size = st.st_size;
        cache.mtimeNs = mtime;
        // Only a file of the exact size is read at all.
        if (static_cast<size_t>(st.st_size) == kTablesFileSize) {
            std::vector<unsigned char> bytes(kTablesFileSize);
            std::ifstream in(path, std::ios::binary);
            // A short read leaves valid false.
            if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
                cache.valid = ParsePointTables(bytes.data(), bytes.size(), cache.tables);
        }
    }
    return cache.valid ? &cache.tables : nullptr;
}

}  // namespace

double Real48ToDouble(const unsigned char* b) {
    const int e = b[0];
    if (e == 0) return 0.0;
    uint64_t f = 0;
    // Bytes 5 down to 1 form a 40-bit number with byte 5 most significant; bit 39 is the sign and
    // the lower 39 bits the fraction. Example: {129, 0, 0, 0, 0, 0} is 1.0, {130, 0, 0, 0, 0, 0}
    // is 2.0.
    for (int k = 5; k >= 1; --k) f = (f << 8) | b[k];
    const bool negative = (f >> 39) & 1u;
    f &= (uint64_t{1} << 39) - 1;
    const double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(f), -39), e - 129);
    return negative ? -value : value;
}

bool ParsePointTables(const unsigned char* data, size_t size, PointTables& Out) {
    if (data == nullptr || size != kTablesFileSize) return false;
    if (std::memcmp(data, kTablesMark, sizeof kTablesMark) != 0) return false;
    // Decoding into a local table lets any rejection return before Out is assigned.
    PointTables t;
    t.Monthly.resize(kMonthlyCount);
    for (int k = 0; k < kMonthlyCount; ++k) {
        double v;
        std::memcpy(&v, data + kOffsetMonthly + 8 * k, 8);  // little-endian host
        if (!ValidLongitude(v)) return false;
        t.Monthly[k] = v;
    }
    if (!ReadReals(data + kOffsetDaily, kDailyCount, t.Daily)) return false;
    if (!ReadReals(data + kOffsetThreeDayA, kThreeDayCount, t.ThreeDayA)) return false;
    if (!ReadReals(data + kOffsetThreeDayB, kThreeDayCount, t.ThreeDayB)) return false;
    Out = std::move(t);
    return true;
}

bool InterpolatePoint(const PointTables& tables, int32_t code, double et, double& lon,
                      double& speed) {
    switch (code) {
        // 117 reads the monthly table with three nodes, 118 the daily table and 119 and 120 the
        // two three-day tables with five nodes.
        case 117: return MonthlyPoint(tables.Monthly, et, lon, speed);
        case 118: return FiveNodePoint(tables.Daily, true, et, lon, speed);
        case 119: return FiveNodePoint(tables.ThreeDayA, false, et, lon, speed);
        case 120: return FiveNodePoint(tables.ThreeDayB, false, et, lon, speed);
        default: return false;
    }
}

bool TabulatedPoint(int32_t code, double et, double& lon, double& speed) {
    // Instants outside a point's range never touch the file.
    bool inRange = false;
    switch (code) {
        case 117: inRange = et >= kMonthlyFirst && et <= kMonthlyLast; break;
        case 118: inRange = et >= kDailyFirst && et <= kDailyLast; break;
        case 119:
        case 120: inRange = et >= kThreeDayFirst && et <= kThreeDayLast; break;
        default: break;
    }
    if (!inRange) return false;
    // The pointer refers to the static cache and stays valid only until a later call finds a
    // changed file.
    const PointTables* tables = CurrentTables();
    return tables != nullptr && InterpolatePoint(*tables, code, et, lon, speed);
}

}  // namespace sferon
