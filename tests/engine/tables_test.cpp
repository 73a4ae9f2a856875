// The point tables (codes 117..120): the table file beside the star catalogue, its checks, and
// the interpolation, on tables generated here with known motions. The real table values are
// not part of these tests.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>
#include <swephexp.h>

#include "danplasa_tables.h"
#include "ephemeris_fixture.h"
#include "sferon.h"

namespace fs = std::filesystem;

namespace {

// 6-byte real of a value (the inverse of the decoder, written independently of it).
void EncodeReal48(double v, unsigned char* out) {
    std::memset(out, 0, 6);
    if (v == 0.0) return;
    const bool negative = v < 0;
    int exp2 = 0;
    const double m = std::frexp(std::fabs(v), &exp2);  // m in [0.5, 1)
    // value = (1 + f/2^39) 2^(e-129) with 1 + f/2^39 = 2m
    const uint64_t f = static_cast<uint64_t>(std::llround((2.0 * m - 1.0) * std::ldexp(1.0, 39)));
    out[0] = static_cast<unsigned char>(exp2 - 1 + 129);
    for (int k = 1; k <= 5; ++k) out[k] = static_cast<unsigned char>((f >> (8 * (k - 1))) & 0xFF);
    if (negative) out[5] |= 0x80;
}

double Wrap(double x) {
    double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Known motions, in node steps k from the table's first node.
double MonthlyMotion(double k) { return Wrap(173.4833 - 1.3 * k + 0.004 * k * k); }
double DailyMotion(double k) { return Wrap(297.53236 + 4.36 * k + 1e-6 * k * k); }  // passes 0/360 often
double ThreeDayA(double k) { return Wrap(340.33333 + 0.08 * k); }
double ThreeDayB(double k) { return Wrap(169.53333 - 0.05 * k + 2e-6 * k * k); }

std::vector<unsigned char> TableFile() {
    std::vector<unsigned char> bytes(sferon::kTablesFileSize);
    std::memcpy(bytes.data(), sferon::kTablesMark, 8);
    for (int k = 0; k < sferon::kMonthlyCount; ++k) {
        const double v = MonthlyMotion(k);
        std::memcpy(&bytes[sferon::kOffsetMonthly + 8 * k], &v, 8);
    }
    for (int k = 0; k < sferon::kDailyCount; ++k) EncodeReal48(DailyMotion(k), &bytes[sferon::kOffsetDaily + 6 * k]);
    for (int k = 0; k < sferon::kThreeDayCount; ++k) {
        EncodeReal48(ThreeDayA(k), &bytes[sferon::kOffsetThreeDayA + 6 * k]);
        EncodeReal48(ThreeDayB(k), &bytes[sferon::kOffsetThreeDayB + 6 * k]);
    }
    return bytes;
}

double UtForEt(double et) {
    double jd = et;
    for (int i = 0; i < 6; ++i) jd = et - swe_deltat(jd);
    return jd;
}

// An ephemeris directory of its own: the star catalogue and, when written, the table file.
class PointTables : public EphemerisTest {
protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "/sferon_tables_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::create_symlink(DataDir() + "/sefstars.txt", dir_ + "/sefstars.txt");
        swe_set_ephe_path(const_cast<char*>(dir_.c_str()));
    }
    void TearDown() override {
        EphemerisTest::TearDown();
        fs::remove_all(dir_);
    }
    void Write(const std::vector<unsigned char>& bytes) {
        const std::string tmp = dir_ + "/tables.tmp";
        std::ofstream(tmp, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const std::string target = dir_ + "/" + sferon::kTablesFileName;
        fs::rename(tmp, target);
        // The library notices a replaced file by its size and modification time; files written
        // within one tick of the file system's clock would look unchanged, so each gets its own.
        fs::last_write_time(target, fs::last_write_time(target) + std::chrono::seconds(++writes_));
    }
    static TBodyPos At(int32_t code, double et) {
        TBodyPos p{-7.0, 9.0, 9.0, 9.0};
        GetKoord(code, p, UtForEt(et));
        return p;
    }
    std::string dir_;
    int writes_ = 0;
};

TEST(Real48, HandMadeValues) {
    struct Case {
        const char* name;
        unsigned char bytes[6];
        double value;
    };
    const Case cases[] = {
        {"zero_exponent", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0.0},
        {"one", {0x81, 0, 0, 0, 0, 0}, 1.0},
        {"three_sixty", {0x89, 0, 0, 0, 0, 0x34}, 360.0},
        {"minus_two_and_a_half", {0x82, 0, 0, 0, 0, 0xA0}, -2.5},
        {"smallest_fraction_step", {0x81, 1, 0, 0, 0, 0}, 1.0 + std::ldexp(1.0, -39)},
    };
    for (const Case& c : cases) EXPECT_EQ(sferon::Real48ToDouble(c.bytes), c.value) << c.name;
}

TEST_F(PointTables, WithoutFileNotAvailable) {
    for (int32_t code : {117, 118, 119, 120}) {
        const TBodyPos p = At(code, 2440000.5);
        EXPECT_EQ(p.Lon, -1.0) << code;
        EXPECT_EQ(p.Speed, 0.0) << code;
        EXPECT_EQ(p.Decl, 0.0) << code;
        EXPECT_EQ(p.Lat, 9.0) << "Lat left as the caller had it, code " << code;
    }
}

// Generated tables: Stirling's five-point formula and the three-point formula reproduce
// polynomial motions up to their degree exactly, so the expected values are the motions
// themselves; tolerance 1e-7 degree (6-byte reals keep about 12 digits, ET is found back from
// UT to 1e-9 day).
TEST_F(PointTables, InterpolatesKnownMotions) {
    Write(TableFile());
    struct Case {
        const char* name;
        int32_t code;
        double et;
        std::function<double(double)> motion;
        double step;  // days per node
    };
    const Case cases[] = {
        {"daily_mid", 118, 2440000.5 + 0.3, DailyMotion, 1},
        {"daily_first_extrapolated", 118, 2415021.0, DailyMotion, 1},
        {"daily_last", 118, 2451910.0, DailyMotion, 1},
        {"three_day_a_mid", 119, 2430000.7, ThreeDayA, 3},
        {"three_day_b_mid", 120, 2430001.9, ThreeDayB, 3},
        {"three_day_first", 119, 2415020.0, ThreeDayA, 3},
        {"three_day_last", 120, 2453005.0, ThreeDayB, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double et = UtForEt(c.et) + swe_deltat(UtForEt(c.et));
        const double k = (et - 2415020.5) / c.step;
        const TBodyPos p = At(c.code, c.et);
        EXPECT_NEAR(p.Lon, c.motion(k), 1e-7);
        EXPECT_GE(p.Lon, 0.0);
        EXPECT_LT(p.Lon, 360.0);
        const double speed = (std::remainder(c.motion(k + 0.01) - c.motion(k), 360.0)) * 100.0 / c.step;
        EXPECT_NEAR(p.Speed, speed, 1e-6);
        EXPECT_EQ(p.Lat, 0.0);
        EXPECT_EQ(p.Decl, 0.0);
    }
}

TEST_F(PointTables, RangeEnds) {
    Write(TableFile());
    struct Case {
        const char* name;
        int32_t code;
        double et;
        bool available;
    };
    const Case cases[] = {
        {"monthly_before", 117, 2415020.0 - 1e-5, false}, {"monthly_first", 117, 2415020.0 + 1e-5, true},
        {"monthly_last", 117, 2455500.0 - 1e-5, true},    {"monthly_after", 117, 2455500.0 + 1e-5, false},
        {"daily_before", 118, 2415021.0 - 1e-5, false},   {"daily_after", 118, 2451910.0 + 1e-5, false},
        {"three_day_before", 119, 2415020.0 - 1e-5, false}, {"three_day_after", 120, 2453005.0 + 1e-5, false},
    };
    for (const Case& c : cases) {
        const TBodyPos p = At(c.code, c.et);
        EXPECT_EQ(p.Lon >= 0.0, c.available) << c.name << " Lon " << p.Lon;
    }
}

// Continuity where the node set changes: every 3 days for the three-day tables, every day for
// the daily one, between the 14th and the 15th for the monthly one.
TEST_F(PointTables, ContinuousWhereNodesChange) {
    Write(TableFile());
    struct Case {
        const char* name;
        int32_t code;
        double et;
    };
    TMomentRec d{};
    d.Year = 1987, d.Month = 6, d.Day = 15, d.Calendar = 0;
    const double june15 = julday(d);
    const Case cases[] = {
        {"monthly_14th_to_15th", 117, june15},
        {"daily_node", 118, 2440000.5},
        {"three_day_node", 119, 2415020.5 + 3 * 6000 + 0.5},
        {"three_day_b_node", 120, 2415020.5 + 3 * 6001 + 0.5},
    };
    for (const Case& c : cases) {
        const TBodyPos before = At(c.code, c.et - 1e-6), after = At(c.code, c.et + 1e-6);
        ASSERT_GE(before.Lon, 0.0) << c.name;
        EXPECT_NEAR(std::remainder(after.Lon - before.Lon, 360.0), 0.0, 1e-5) << c.name;
    }
}

// The monthly point: the nodes are the 1st of three consecutive months, the first being the
// current month from the 15th on. The motion is quadratic in the month index, which the
// three-point formula reproduces exactly in terms of the index.
TEST_F(PointTables, MonthlyNodes) {
    Write(TableFile());
    struct Case {
        const char* name;
        int32_t year;
        int month, day;
        double hour;
    };
    const Case cases[] = {
        {"before_15th", 1955, 3, 14, 12.0},     {"from_15th", 1955, 3, 15, 0.5},
        {"december_wraps_year", 1999, 12, 20, 0}, {"last_nodes_october_2010", 2010, 10, 20, 0},
        {"first_half_january_1900", 1900, 1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMomentRec m{};
        m.Year = c.year, m.Month = static_cast<uint16_t>(c.month), m.Day = static_cast<uint16_t>(c.day);
        m.Time = c.hour, m.Calendar = 0;
        const double et = julday(m);
        TMomentRec first = m, next = m;
        first.Day = 1, first.Time = 0;
        next.Day = 1, next.Time = 0;
        next.Month = static_cast<uint16_t>(c.month % 12 + 1);
        next.Year = c.month == 12 ? c.year + 1 : c.year;
        const double frac = (et - julday(first)) / (julday(next) - julday(first));
        const double index = (c.year - 1900) * 12 + (c.month - 1) + frac;
        const double etExact = UtForEt(et) + swe_deltat(UtForEt(et));
        const double correction = (etExact - et) / (julday(next) - julday(first));
        EXPECT_NEAR(At(117, et).Lon, MonthlyMotion(index + correction), 1e-7);
    }
}

// A damaged file is refused as a whole; a good file put in its place is then used.
TEST_F(PointTables, DamagedFileRefusedThenReplaced) {
    struct Damage {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> apply;
    };
    const Damage damages[] = {
        {"short_by_one_byte", [](std::vector<unsigned char>& b) { b.pop_back(); }},
        {"one_byte_too_many", [](std::vector<unsigned char>& b) { b.push_back(0); }},
        {"empty", [](std::vector<unsigned char>& b) { b.clear(); }},
        {"wrong_mark", [](std::vector<unsigned char>& b) { b[0] = 'X'; }},
        {"monthly_nan",
         [](std::vector<unsigned char>& b) {
             const double v = std::nan("");
             std::memcpy(&b[sferon::kOffsetMonthly + 8 * 700], &v, 8);
         }},
        {"daily_value_beyond_360", [](std::vector<unsigned char>& b) { EncodeReal48(400.0, &b[sferon::kOffsetDaily + 6 * 5]); }},
        {"three_day_negative", [](std::vector<unsigned char>& b) { EncodeReal48(-3.0, &b[sferon::kOffsetThreeDayB - 6]); }},
    };
    for (const Damage& d : damages) {
        std::vector<unsigned char> bytes = TableFile();
        d.apply(bytes);
        Write(bytes);
        for (int32_t code : {117, 118, 119, 120}) EXPECT_EQ(At(code, 2440000.5).Lon, -1.0) << d.name << " code " << code;
    }
    Write(TableFile());
    for (int32_t code : {117, 118, 119, 120}) EXPECT_GE(At(code, 2440000.5).Lon, 0.0) << "code " << code;
}

}  // namespace
