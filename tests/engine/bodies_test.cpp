// GetKoord for Swiss Ephemeris bodies and the linear points, CountFromEphemerid, ekliptic.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "danplasa.h"
#include "ephemeris_fixture.h"
#include "sferon.h"

namespace {

// A UT Julian day whose ET (JD + Delta T of Swiss Ephemeris) is the given one.
double UtForEt(double et) {
    double jd = et;
    for (int i = 0; i < 5; ++i) jd = et - swe_deltat(jd);
    return jd;
}

class Bodies : public EphemerisTest {};

// Reference: Swiss Ephemeris swe_calc at ET = JD + swe_deltat(JD) with flags 260 and 2308 (the
// calls GetKoord is built on), 300 random moments 1800..2200. Tolerance 1e-9 degree: the same
// computation, so any difference is a wrong body number, time scale or field.
TEST_F(Bodies, PlanetsMatchSwissEphemerisAtEt) {
    struct Body {
        int32_t code, swe;
    };
    const Body bodies[] = {{101, SE_SUN},     {102, SE_MOON},   {103, SE_MERCURY}, {104, SE_VENUS},
                           {105, SE_MARS},    {106, SE_JUPITER}, {107, SE_SATURN}, {108, SE_URANUS},
                           {109, SE_NEPTUNE}, {110, SE_PLUTO},  {113, SE_TRUE_NODE}, {115, SE_MEAN_APOG},
                           {10, SE_MEAN_NODE}, {13, SE_OSCU_APOG}};
    std::mt19937_64 rng(1234);
    std::uniform_real_distribution<double> jdDist(2378496.5, 2524593.5);
    for (int i = 0; i < 300; ++i) {
        const double jd = jdDist(rng);
        const double et = jd + swe_deltat(jd);
        for (const Body& b : bodies) {
            TBodyPos pos{};
            GetKoord(b.code, pos, jd);
            double ecl[6], equ[6];
            char err[256];
            ASSERT_GE(swe_calc(et, b.swe, 260, ecl, err), 0) << err;
            ASSERT_GE(swe_calc(et, b.swe, 2308, equ, err), 0) << err;
            SCOPED_TRACE("code " + std::to_string(b.code) + " JD " + std::to_string(jd));
            EXPECT_NEAR(pos.Lon, ecl[0], 1e-9);
            EXPECT_NEAR(pos.Lat, ecl[1], 1e-9);
            EXPECT_NEAR(pos.Speed, ecl[3], 1e-9);
            EXPECT_NEAR(pos.Decl, equ[1], 1e-9);
        }
    }
}

TEST_F(Bodies, SouthNodeCodeGivesTheNorthNode) {
    TBodyPos north{}, south{};
    GetKoord(113, north, 2460000.5);
    GetKoord(114, south, 2460000.5);
    EXPECT_EQ(north.Lon, south.Lon);
    EXPECT_EQ(north.Speed, south.Speed);
    EXPECT_EQ(north.Decl, south.Decl);
}

TEST_F(Bodies, LinearPointsAtTheirEpochAndAfterOnePeriod) {
    const double jd0 = UtForEt(2415020.0);
    TBodyPos p{};
    p.Lat = 5;
    p.Decl = 7;
    GetKoord(111, p, jd0);
    EXPECT_NEAR(p.Lon, 171.0 + 39.0 / 60.0 + 24.0 / 3600.0, 1e-8);
    EXPECT_EQ(p.Speed, 0.001262731);
    EXPECT_EQ(p.Lat, 0.0);
    EXPECT_EQ(p.Decl, 0.0);

    GetKoord(116, p, jd0);
    EXPECT_NEAR(p.Lon, 139.0 + 5.0 / 60.0 + 45.0 / 3600.0, 1e-8);
    EXPECT_EQ(p.Speed, 0.140814);
    // One 7-year period later it is back at the epoch longitude.
    GetKoord(116, p, UtForEt(2415020.0 + 360.0 / 0.140814));
    EXPECT_NEAR(p.Lon, 139.0 + 5.0 / 60.0 + 45.0 / 3600.0, 1e-6);
    // Before the epoch the longitude is still reduced to [0, 360).
    GetKoord(116, p, UtForEt(2415020.0 - 1000.5));
    EXPECT_NEAR(p.Lon, std::fmod(33383.0 / 240.0 - 0.140814 * 1000.5 + 360.0, 360.0), 1e-6);
}

// A failed Swiss Ephemeris call: Chiron needs an asteroid file that an empty ephemeris
// directory does not have.
TEST_F(Bodies, FailedCallRules) {
    const std::string empty = ::testing::TempDir() + "/sferon_no_ephe_" + std::to_string(getpid());
    std::filesystem::create_directories(empty);
    swe_set_ephe_path(const_cast<char*>(empty.c_str()));

    struct Case {
        const char* name;
        int32_t code;
        double expectedLon;  // NAN: the caller's Lon is kept
    };
    const Case cases[] = {
        {"chiron_not_available", 112, -1.0},
        {"unknown_small_body_number", 30, -1.0},
        {"negative_code", -1, -1.0},
        {"large_code_keeps_callers_lon", 10433, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBodyPos p{123.0, 4.0, 5.0, 6.0};
        GetKoord(c.code, p, 2451545.0);
        if (std::isnan(c.expectedLon))
            EXPECT_EQ(p.Lon, 123.0);
        else
            EXPECT_EQ(p.Lon, c.expectedLon);
        EXPECT_EQ(p.Lat, 0.0);
        EXPECT_EQ(p.Speed, 1.0);
        EXPECT_EQ(p.Decl, 5.0) << "Decl is not written on failure";
    }
    std::filesystem::remove_all(empty);
}

// Absurd instants come back at once with "not available" and never crash.
TEST_F(Bodies, AbsurdInstants) {
    const int32_t codes[] = {101, 102, 110, 111, 112, 113, 115, 116, 117, 118, 119, 120, 10, 0, 999999, -7};
    const double years100000 = 2451545.0 + 100000 * 365.25;
    for (double jd : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, years100000, -years100000}) {
        for (int32_t code : codes) {
            const auto start = std::chrono::steady_clock::now();
            TBodyPos p{-5.0, 0, 0, 0};
            GetKoord(code, p, jd);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            SCOPED_TRACE("code " + std::to_string(code) + " JD " + std::to_string(jd));
            EXPECT_TRUE(p.Lon == -1.0 || p.Lon == -5.0 || (p.Lon >= 0 && p.Lon < 360)) << p.Lon;
            EXPECT_TRUE(std::isfinite(p.Lat) && std::isfinite(p.Decl) && std::isfinite(p.Speed));
            EXPECT_LT(seconds, 5.0) << "no hang";
        }
    }
    TBodyPos p{};
    GetKoord(101, p, 1e300);
    EXPECT_EQ(p.Lon, -1.0);
    GetKoord(111, p, std::nan(""));
    EXPECT_EQ(p.Lon, -1.0);
}

struct InterpCase {
    const char* name;
    double l0, l1, l2, jd, expected;
};

// Nodes at days 0, 10, 20 unless said otherwise; the result is not reduced to [0, 360).
const InterpCase kInterpCases[] = {
    {"centre_node", 10, 20, 30, 10, 20},
    {"linear_forward", 10, 20, 30, 15, 25},
    {"linear_backward", 10, 20, 30, 5, 15},
    {"quadratic", 0, 1, 4, 15, 2.25},  // x^2 with x in node steps
    {"rising_across_360", 350, 359, 8, 15, 363.5},
    {"falling_across_0", 10, 1, 352, 15, 356.5},
    {"rising_wrap_between_first_nodes", 355, 4, 13, 5, 359.5},
};

class CountFromEphemeridTest : public ::testing::TestWithParam<InterpCase> {};

TEST_P(CountFromEphemeridTest, Value) {
    const InterpCase& c = GetParam();
    EXPECT_NEAR(CountFromEphemerid(0, 10, 20, c.l0, c.l1, c.l2, c.jd), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountFromEphemeridTest, ::testing::ValuesIn(kInterpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountFromEphemeridTest, UnequalIntervalsScaleEachSide) {
    // Months of 31 and 28 days: n = 1 at the third node and -1 at the first one.
    EXPECT_NEAR(CountFromEphemerid(0, 31, 59, 1, 2, 5, 59), 5, 1e-12);
    EXPECT_NEAR(CountFromEphemerid(0, 31, 59, 1, 2, 5, 0), 1, 1e-12);
}

// Reference: the IAU 1980 true obliquity of this library's own sidereal-time computation at
// J2000, 23.4377 degrees; Swiss Ephemeris uses newer precession and nutation models that differ
// from it by less than 0.1", hence the tolerance of 1e-4 degree.
TEST_F(Bodies, TrueObliquity) {
    double dpsi = 0, deps = 0;
    sferon::Nutation(2451545.0, dpsi, deps);
    EXPECT_NEAR(ekliptic(2451545.0), sferon::MeanObliquity(2451545.0) + deps, 1e-4);
    EXPECT_NEAR(ekliptic(2451545.0), 23.4377, 1e-3);
    for (double jd : {std::nan(""), HUGE_VAL, 1e300})
        EXPECT_EQ(ekliptic(jd), sferon::MeanObliquity(2451545.0)) << jd;
}

TEST_F(Bodies, ChironAfterTheObliquity) {
    // Chart after chart computes positions and then the obliquity: Chiron, read from its own
    // file, must be there every time.
    for (int i = 0; i < 4; ++i) {
        const double jd = 2451994.5 + i / 24.0;
        TBodyPos p{};
        GetKoord(112, p, jd);
        EXPECT_GE(p.Lon, 0.0) << i;
        ekliptic(jd);
    }
}

}  // namespace
