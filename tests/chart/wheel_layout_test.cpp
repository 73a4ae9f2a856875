// The layout of a chart on the wheel (600 x 600, centre (300, 300)): where glyphs, dots, star
// marks, house labels and cusp lines land, read back from the records' layout fields.
#include <QFontMetrics>

#include <cmath>

#include <gtest/gtest.h>

#include "GlyphFont.h"
#include "wheel_fixture.h"

namespace {

struct TPolar {
    double Radius;
    double Angle;  // screen degrees 0..360
};

TPolar PolarOf(const TMan& w, double x, double y) {
    const double dx = x - w.Geometry().CenterX, dy = y - w.Geometry().CenterY;
    double a = std::atan2(dy, dx) / kDegToRad;
    if (a < 0) a += 360;
    return {std::hypot(dx, dy), a};
}
TPolar CentreOf(const TMan& w, const TRectI& r) { return PolarOf(w, (r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0); }

double AngleGap(double a, double b) { return FoldedDistance(a, b); }

// Chart 1 with bodies 22 degrees apart (3, 25, 47, ...), points hidden, no motion marks.
void SpreadBodies(TMan& w) {
    TChartRec& c = *w.Chart(1);
    for (int id = 101; id <= 116; ++id) {
        TChartObject& o = *c.Object(id);
        o.Longitude = 3 + 22.0 * (id - 101);
        o.Motion = ' ';
        o.Visible = true;
    }
    for (int id = 117; id <= 120; ++id) c.Object(id)->Visible = false;
}

TEST(WheelLayout, CloseGlyphsSpreadOverTwoLevels) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    SpreadBodies(w);
    TChartRec& c = *w.Chart(1);
    c.Object(103)->Longitude = 101.0;  // hidden, yet it pushes its neighbour
    c.Object(103)->Visible = false;
    c.Object(104)->Longitude = 103.5;
    c.Object(101)->Longitude = 1.0;    // within 4 degrees of 358.5 across 0 Aries
    c.Object(116)->Longitude = 358.5;
    w.LayoutChart(1);

    const TWheelGeometry& g = w.Geometry();
    const double r0 = g.RingRadius[0], r1 = g.RingRadius[1];
    const auto levelRadius = [&](int level) { return r0 + (r1 - r0) / 3.0 * level; };
    for (int id = 101; id <= 116; ++id) {
        const int level = (id == 104 || id == 101) ? 2 : 1;
        const TPolar p = CentreOf(w, c.Object(id)->LabelRect);
        EXPECT_NEAR(p.Radius, levelRadius(level), 1.5) << "object " << id << " expected at level " << level;
        EXPECT_LT(AngleGap(p.Angle, c.Object(id)->Longitude), 0.6) << "object " << id;
    }
}

TEST(WheelLayout, LotsOfTheFirstChartTakePartInTheSpreading) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    SpreadBodies(w);
    TLotDef lot;
    lot.Id = 7001;
    lot.Visible = true;
    lot.Symbol = QStringLiteral("G");
    lot.Longitude = 27.0;  // 2 degrees after body 102 at 25
    w.Model().Lots.push_back(lot);
    w.LayoutChart(1);
    const TWheelGeometry& g = w.Geometry();
    const double step = (g.RingRadius[1] - g.RingRadius[0]) / 3.0;
    EXPECT_NEAR(CentreOf(w, w.Model().Lots.back().LabelRect).Radius, g.RingRadius[0] + 2 * step, 1.5);
    EXPECT_NEAR(CentreOf(w, w.Chart(1)->Object(102)->LabelRect).Radius, g.RingRadius[0] + step, 1.5);
    const TRectI dot = w.Model().Lots.back().AspectDot;
    EXPECT_NEAR(CentreOf(w, dot).Radius, g.RingRadius[0], 2);
}

TEST(WheelLayout, RectanglesAndDots) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    w.AddChart(KindTransit);
    w.SetChartData(2, KindTransit, 2001, 3, 4, 5, 6, 0, 0, 53.9, 27.6, 2, QStringLiteral("Минск"), QString(), 0);
    ASSERT_EQ(w.VisibleChartCount(), 2);
    SpreadBodies(w);
    w.Chart(1)->Object(105)->Motion = 'R';
    w.LayoutChart(1);
    w.LayoutChart(2);
    const QFontMetrics fm(w.BitmapFont(), &w.Bitmap());
    const TWheelGeometry& g = w.Geometry();

    const TChartObject& mars = *w.Chart(1)->Object(105);
    const TChartObject& jupiter = *w.Chart(1)->Object(106);
    const int marsW = fm.horizontalAdvance(GlyphFont::ToUnicode(mars.Symbol));
    EXPECT_EQ(mars.LabelRect.Right - mars.LabelRect.Left, marsW + fm.horizontalAdvance(QStringLiteral("R")) / 3)
        << "a motion mark widens the rectangle";
    EXPECT_EQ(jupiter.LabelRect.Right - jupiter.LabelRect.Left, fm.horizontalAdvance(GlyphFont::ToUnicode(jupiter.Symbol)));
    EXPECT_EQ(jupiter.LabelRect.Bottom - jupiter.LabelRect.Top, fm.height());

    // Dots: 5 x 5 pixels on the aspect disc's edge, and on the inner edge of the chart's ring.
    for (int row : {1, 2}) {
        const TChartObject& sun = *w.Chart(row)->Object(101);
        const double a = ScreenAngle(sun.Longitude, w.Model().Rotation, w.Model().ViewFlags);
        EXPECT_EQ(sun.AspectDot.Right - sun.AspectDot.Left, 5);
        EXPECT_EQ(sun.AspectDot.Bottom - sun.AspectDot.Top, 5);
        EXPECT_NEAR(CentreOf(w, sun.AspectDot).Radius, g.RingRadius[0], 2) << "row " << row;
        EXPECT_NEAR(CentreOf(w, sun.RingDot).Radius, g.RingRadius[row - 1], 2) << "row " << row;
        EXPECT_LT(AngleGap(CentreOf(w, sun.RingDot).Angle, std::fmod(a + 360, 360)), 1.0) << "row " << row;
        const TPolar label = CentreOf(w, sun.LabelRect);
        EXPECT_GT(label.Radius, g.RingRadius[row - 1]) << "row " << row << ": glyph inside its own ring";
        EXPECT_LT(label.Radius, g.RingRadius[row]) << "row " << row;
    }
}

TEST(WheelLayout, StarMarksCuspsAndHouseParts) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    TStarRec star;
    star.Longitude = 50.0;
    star.Name = QStringLiteral("Test");
    w.Chart(1)->Stars.push_back(star);
    w.LayoutChart(1);
    const TWheelGeometry& g = w.Geometry();
    const double rIn = g.RingRadius[0], rOut = g.RingRadius[1];

    const TPolar s = CentreOf(w, w.Chart(1)->Stars.back().LabelRect);
    EXPECT_NEAR(s.Radius, rOut - (rOut - rIn) / 10, 1.5);
    EXPECT_LT(AngleGap(s.Angle, 50), 0.5);

    // Ends are rounded half up on each axis, so a radius may be off by up to 2 pixels.
    const double labelR = g.OuterRadius + (g.OuterRadius - g.RingRadius[1]) / 1.5;
    for (int i = 0; i < 12; ++i) {
        const TChartObject& c = w.Chart(1)->Cusps[i];
        const double a = std::fmod(ScreenAngle(c.Longitude, w.Model().Rotation, w.Model().ViewFlags) + 360, 360);
        const TPolar inner = PolarOf(w, c.CuspLine.X1, c.CuspLine.Y1);
        const TPolar outer = PolarOf(w, c.CuspLine.X2, c.CuspLine.Y2);
        EXPECT_NEAR(inner.Radius, rIn, 2.0) << "cusp " << 201 + i;
        EXPECT_NEAR(outer.Radius, rOut + 1, 2.0) << "cusp " << 201 + i;
        EXPECT_LT(AngleGap(outer.Angle, a), 0.5) << "cusp " << 201 + i;
        // The extension outside the band: outer end first, then the inner end on the band's edge.
        const TLineI& ext = w.Model().OuterCuspLine[i];
        EXPECT_NEAR(PolarOf(w, ext.X1, ext.Y1).Radius, labelR, 2.0) << "cusp " << 201 + i;
        EXPECT_NEAR(PolarOf(w, ext.X2, ext.Y2).Radius, g.OuterRadius, 2.0) << "cusp " << 201 + i;
        // House parts at the model's intermediate points.
        for (int part : {1, 2}) {
            const TLineI& third = part == 1 ? c.ThirdLine1 : c.ThirdLine2;
            const double lon = w.HousePoint(1, 201 + i, part);
            ASSERT_GE(lon, 0);
            const double expected = std::fmod(ScreenAngle(lon, w.Model().Rotation, w.Model().ViewFlags) + 360, 360);
            EXPECT_LT(AngleGap(PolarOf(w, third.X2, third.Y2).Angle, expected), 0.5) << "cusp " << 201 + i << " part " << part;
        }
    }
}

TEST(WheelLayout, HouseLabelsStayInsideTheWheelSquare) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    TChartRec& c = *w.Chart(1);
    for (int i = 0; i < 12; ++i) c.Cusps[i].Longitude = 30.0 * i;
    const int size = 2 * w.Geometry().CenterX;
    bool nearEdge = false;  // some label really reached the edge, so the check means something
    for (int rot = 0; rot < 360; rot += 5) {
        w.Model().Rotation = rot;
        w.LayoutChart(1);
        for (int i = 0; i < 12; ++i) {
            const TRectI& r = c.Cusps[i].LabelRect;
            EXPECT_GE(r.Left, 0) << "rotation " << rot << " cusp " << 201 + i;
            EXPECT_GE(r.Top, 0) << "rotation " << rot << " cusp " << 201 + i;
            EXPECT_LE(r.Right, size) << "rotation " << rot << " cusp " << 201 + i;
            EXPECT_LE(r.Bottom, size) << "rotation " << rot << " cusp " << 201 + i;
            nearEdge = nearEdge || r.Left == 0 || r.Top == 0 || r.Right == size || r.Bottom == size;
        }
    }
    EXPECT_TRUE(nearEdge);
}

TEST(WheelLayout, AspectEndsJustInsideTheDisc) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    SpreadBodies(w);
    const TWheelGeometry& g = w.Geometry();
    for (int flags : {0, kViewMirrored}) {
        w.Model().ViewFlags = flags;
        TRealAspect a;
        a.RowA = 1;
        a.IdA = 101;  // 3 degrees
        a.RowB = 1;
        a.IdB = 105;  // 91 degrees
        w.SetLineEnds(a);
        const TPolar p1 = PolarOf(w, a.X1, a.Y1), p2 = PolarOf(w, a.X2, a.Y2);
        EXPECT_NEAR(p1.Radius, g.RingRadius[0] * 0.99, 1) << "flags " << flags;
        EXPECT_NEAR(p2.Radius, g.RingRadius[0] * 0.99, 1) << "flags " << flags;
        EXPECT_LT(AngleGap(p1.Angle, flags ? 357 : 3), 0.5) << "flags " << flags;
        EXPECT_LT(AngleGap(p2.Angle, flags ? 269 : 91), 0.5) << "flags " << flags;
    }
}

}  // namespace
