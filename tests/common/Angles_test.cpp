#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Angles.h"

using namespace orvex;

namespace {

TEST(NormalizeDegrees, AlwaysInZeroTo360) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct { const char* name; double x; double expected; } rows[] = {
        {"negative", -30.0, 330.0},
        {"whole turns", 720.0, 0.0},
        {"above a turn", 365.0, 5.0},
        {"negative whole turns", -720.0, 0.0},
        {"tiny negative is 0, not 360", -1e-20, 0.0},
        {"infinity", inf, 0.0},
        {"not a number", std::nan(""), 0.0},
    };
    for (const auto& r : rows) {
        double x = r.x;
        NormalizeDegrees(x);
        EXPECT_DOUBLE_EQ(x, r.expected) << r.name;
    }
    double huge = 1e300;
    NormalizeDegrees(huge);
    EXPECT_TRUE(huge >= 0.0 && huge < 360.0) << huge;
}

TEST(NormalizeDegreesInt, ReducesAndReturnsTurns) {
    const struct { int n; int reduced; int turns; } rows[] = {
        {725, 5, 2}, {-30, 330, 0}, {-400, 320, -1}, {360, 0, 1}, {0, 0, 0}};
    for (const auto& r : rows) {
        int n = r.n;
        EXPECT_EQ(NormalizeDegreesInt(n), r.turns) << r.n;
        EXPECT_EQ(n, r.reduced) << r.n;
    }
}

TEST(Arcs, SignedArcAndDistanceBoundaries) {
    const struct { double a, b, signedArc, distance; } rows[] = {
        {0, 180, 180, 180}, {180, 0, 180, 180}, {350, 10, 20, 20},
        {10, 350, -20, 20}, {0, 0, 0, 0},       {90, 270.5, -179.5, 179.5},
    };
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(SignedArc(r.a, r.b), r.signedArc) << r.a << " -> " << r.b;
        EXPECT_DOUBLE_EQ(ArcDistance(r.a, r.b), r.distance) << r.a << " , " << r.b;
    }
    EXPECT_EQ(MinInt(3, -2), -2);
}

TEST(DegreeTables, RulersAndColours) {
    const struct { int d; int ruler; } rulers[] = {{0, 105}, {1, 101}, {13, 112}, {14, 105}, {359, 109}};
    for (const auto& r : rulers) EXPECT_EQ(DegreeRuler(r.d), r.ruler) << r.d;

    const int32_t red = 0x0000FF, black = 0, green = 0x008000;
    const struct { int d; int32_t colour; } colours[] = {
        {17, red}, {329, red}, {22, black}, {333, black}, {180, black}, {0, green}, {18, green}, {359, green}};
    for (const auto& c : colours) EXPECT_EQ(DegreeColour(c.d), c.colour) << c.d;
}

}  // namespace
