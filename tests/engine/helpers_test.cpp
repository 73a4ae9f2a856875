// The numeric helpers shared by the library's units: ranges, borders and degenerate inputs.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "totalUtilits.h"

using namespace sferon;

namespace {

struct Case {
    const char* name;
    double (*f)(double, double);
    double a, b;
    double expected;
};

double Norm(double x, double) { return NormalizeAngle(x); }
double Hours(double x, double) { return NormalizeHours(x); }
double Diff(double a, double b) { return AngleDiff(a, b); }
double Asin(double x, double) { return ArcSinDeg(x); }
double Acos(double x, double) { return ArcCosDegRaw(x); }
double Atan2(double y, double x) { return ArcTanDeg(y, x); }
double Tan(double x, double) { return TanDeg(x); }

const Case kCases[] = {
    {"normalize_negative", Norm, -30, 0, 330},
    {"normalize_full_turns", Norm, 720, 0, 0},
    {"normalize_tiny_negative_stays_below_360", Norm, -1e-17, 0, 0},
    {"normalize_nan_is_zero", Norm, NAN, 0, 0},
    {"hours_negative", Hours, -1, 0, 23},
    {"hours_days", Hours, 49.5, 0, 1.5},
    {"diff_across_zero", Diff, 10, 350, 20},
    {"diff_backward", Diff, 350, 10, -20},
    {"diff_opposite_is_minus_180", Diff, 180, 0, -180},
    {"asin_one", Asin, 1, 0, 90},
    {"asin_beyond_one_clamped", Asin, 1.0000001, 0, 90},
    {"asin_beyond_minus_one_clamped", Asin, -3, 0, -90},
    {"asin_half", Asin, 0.5, 0, 30},
    {"acos_zero", Acos, 0, 0, 90},
    {"acos_half", Acos, 0.5, 0, 60},
    {"acos_negative_is_raw", Acos, -0.5, 0, -60},
    {"atan_first_quadrant", Atan2, 1, 1, 45},
    {"atan_second_quadrant", Atan2, 1, -1, 135},
    {"atan_third_quadrant", Atan2, -1, -1, 225},
    {"atan_fourth_quadrant", Atan2, -1, 1, 315},
    {"atan_x_zero_up", Atan2, 1, 0, 90},
    {"atan_x_zero_down", Atan2, -1, 0, 270},
    {"tan_45", Tan, 45, 0, 1},
};

class Helpers : public ::testing::TestWithParam<Case> {};

TEST_P(Helpers, Value) {
    const Case& c = GetParam();
    EXPECT_NEAR(c.f(c.a, c.b), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, Helpers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpersRanges, NormalizedResultsStayInRange) {
    for (double x : {-1e-300, -1e-15, 359.99999999999999, 1e15, -1e15, 1e20, -1e20, -7.3e18, 1e300, -HUGE_VAL}) {
        const double a = NormalizeAngle(x);
        EXPECT_GE(a, 0.0) << x;
        EXPECT_LT(a, 360.0) << x;
        const double h = NormalizeHours(x);
        EXPECT_GE(h, 0.0) << x;
        EXPECT_LT(h, 24.0) << x;
    }
    EXPECT_TRUE(std::isfinite(TanDeg(90.0)));
    EXPECT_GT(TanDeg(90.0), 1e9);
    EXPECT_EQ(SinDeg(HUGE_VAL), 0.0);
    EXPECT_EQ(CosDeg(std::nan("")), 0.0);
}

}  // namespace
