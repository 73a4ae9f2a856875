// Wheel geometry checked with numbers: radii, screen angles under the view flags, the degree
// ticks, the two-level spreading of close glyphs and the strokes of a dashed line.
#include <gtest/gtest.h>

#include "WheelGeometry.h"

namespace {

TEST(WheelGeometry, RadiiOfOneAndSevenRings) {
    // 600 x 600: p = 300. One ring: band 0.94p .. 0.875p, aspect disc 0.675p (truncated).
    const TWheelGeometry one = ComputeRadii(600, 600, 1);
    EXPECT_EQ(one.CenterX, 300);
    EXPECT_EQ(one.CenterY, 300);
    EXPECT_EQ(one.OuterRadius, 282);
    EXPECT_EQ(one.RingRadius[1], 263);  // 300 - Trunc(37.5)
    EXPECT_EQ(one.RingRadius[0], 203);  // 300 - Trunc(97.5)

    // Seven rings use the factor 0.07142: ring i at 300 - Trunc(300 (0.07142 (7 - i) + 0.125)).
    const TWheelGeometry seven = ComputeRadii(600, 600, 7);
    const int expected[8] = {113, 134, 156, 177, 199, 220, 242, 263};
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(seven.RingRadius[i], expected[i]) << "ring " << i;
    EXPECT_EQ(seven.OuterRadius, 282);
}

TEST(WheelGeometry, ShorterSideDecidesAndRingsNarrowWithMoreCharts) {
    const TWheelGeometry g = ComputeRadii(900, 401, 2);
    EXPECT_EQ(g.CenterX, 200);
    EXPECT_EQ(g.CenterY, 200);
    // Adding a ring (as the lunar-station ring does) makes every ring narrower.
    int previous = 1 << 30;
    for (int count = 1; count <= 7; ++count) {
        const TWheelGeometry w = ComputeRadii(1000, 1000, count);
        const int width = w.RingRadius[1] - w.RingRadius[0];
        EXPECT_LT(width, previous) << count << " rings";
        EXPECT_EQ(w.RingRadius[count], 500 - 62) << count << " rings: band keeps its place";
        previous = width;
    }
    // A rectangle turned inside out gives an empty wheel, not negative radii.
    const TWheelGeometry bad = ComputeRadii(-50, 300, 3);
    EXPECT_EQ(bad.OuterRadius, 0);
    EXPECT_EQ(bad.RingRadius[0], 0);
}

TEST(WheelGeometry, ScreenPositionsUnderViewFlags) {
    // Rotation as the model sets it for an Ascendant at 100°: flag 1 turns the wheel to it,
    // flag 4 adds 180°. A point at radius 100 about (0, 0); Y grows downward.
    struct Row {
        const char* name;
        int flags;
        double rotation;
        double longitude;
        QPoint expected;
    };
    const Row rows[] = {
        {"flags 0: 0 Aries on the right", 0, 0, 0, {100, 0}},
        {"flags 0: 90 degrees below (clockwise)", 0, 0, 90, {0, 100}},
        {"flags 2: 90 degrees above (counter-clockwise)", 2, 0, 90, {0, -100}},
        {"flags 1: Ascendant on the right", 1, 100, 100, {100, 0}},
        {"flags 1: Asc + 90 below", 1, 100, 190, {0, 100}},
        {"flags 5: Ascendant on the left", 5, 280, 100, {-100, 0}},
        {"flags 5: Asc + 90 above (clockwise)", 5, 280, 190, {0, -100}},
        {"flags 7: Ascendant on the left", 7, 280, 100, {-100, 0}},
        {"flags 7: Asc + 90 below (counter-clockwise)", 7, 280, 190, {0, 100}},
    };
    for (const Row& r : rows) {
        const double a = ScreenAngle(r.longitude, r.rotation, r.flags);
        const QPoint p = TruncPoint(0, 0, 100, a);
        EXPECT_EQ(p, r.expected) << r.name << ": angle " << a << " gives (" << p.x() << ", " << p.y() << ")";
    }
}

TEST(WheelGeometry, TicksUseTheTruncatedRotation) {
    const std::vector<int> signs = TickAngles(30, 400, 15.9, false);
    ASSERT_EQ(signs.size(), 12u);
    EXPECT_EQ(signs.front(), 15);   // 30 - 15
    EXPECT_EQ(signs.back(), 345);   // 360 - 15
    const std::vector<int> mirrored = TickAngles(30, 400, 15.9, true);
    EXPECT_EQ(mirrored.front(), 345);  // 15 - 30
    EXPECT_EQ(TickAngles(10, 30, 0, false).size(), 24u);
    EXPECT_EQ(TickAngles(5, 10, 0, false).size(), 36u);
    for (int w : TickAngles(5, 10, 359.99, true)) {
        EXPECT_GE(w, 0);
        EXPECT_LT(w, 360);
        EXPECT_EQ((w + 1) % 5, 0) << w;  // 359 - v for multiples v of 5
    }
}

TEST(WheelGeometry, SpreadingOverTwoLevels) {
    struct Row {
        const char* name;
        std::vector<double> longitudes;  // sorted ascending
        std::vector<int> levels;
    };
    const Row rows[] = {
        {"three bodies within 4 degrees", {10, 12, 14.5, 100, 200}, {1, 2, 1, 1, 1}},
        {"all far apart", {10, 50, 100, 200}, {1, 1, 1, 1}},
        {"exactly 4 degrees is far enough", {10, 14, 100}, {1, 1, 1}},
        {"last and first close across 0 Aries", {2, 100, 200, 359}, {2, 1, 1, 1}},
        {"wrap folds distances above 180", {0.5, 180, 358.5}, {2, 1, 1}},
        {"last placed at level 2 leaves the first alone", {1, 200, 357, 359}, {1, 1, 1, 2}},
        {"a chain of four close bodies", {10, 11, 12, 13, 100}, {1, 2, 1, 2, 1}},
    };
    for (const Row& r : rows) EXPECT_EQ(SpreadLevels(r.longitudes), r.levels) << r.name;
}

TEST(WheelGeometry, DashedLineStrokes) {
    struct Row {
        const char* name;
        int x1, y1, mode, x2, y2;
        std::vector<QLine> strokes;
    };
    const Row rows[] = {
        // 25 pixels: dashes 0..5.3 and 10..15.3 (truncated to 5 and 15), then 20..25 solid.
        {"dashed 25 px", 0, 0, 2, 25, 0, {QLine(0, 0, 5, 0), QLine(10, 0, 15, 0), QLine(20, 0, 25, 0)}},
        {"dashed 25 px leftward from 100", 100, 7, 2, 75, 7,
         {QLine(100, 7, 95, 7), QLine(90, 7, 85, 7), QLine(80, 7, 75, 7)}},
        {"dashed 25 px upward", 3, 30, 2, 3, 5, {QLine(3, 30, 3, 25), QLine(3, 20, 3, 15), QLine(3, 10, 3, 5)}},
        {"dashed shorter than one period is solid", 0, 0, 2, 6, 0, {QLine(0, 0, 6, 0)}},
        {"solid", 1, 2, 0, 30, 40, {QLine(1, 2, 30, 40)}},
        {"unknown mode draws nothing", 0, 0, 1, 30, 0, {}},
        {"dashed with coinciding ends draws nothing", 5, 5, 2, 5, 5, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(DashedSegments(r.x1, r.y1, r.mode, r.x2, r.y2), r.strokes) << r.name;
    // Absurd coordinates from a broken settings file end quickly in one stroke.
    EXPECT_EQ(DashedSegments(-2000000000, 0, 2, 2000000000, 0).size(), 1u);
}

}  // namespace
