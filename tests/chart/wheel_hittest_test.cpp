// Hit-testing of the wheel without a window: rings by distance, labels by rectangle, the hint
// texts, where the chart popup opens, and moving a label within its ring.
#include <gtest/gtest.h>

#include "Texts.h"
#include "WheelHitTest.h"
#include "wheel_fixture.h"

namespace {

const QByteArray kLot = "[Greb7001]\nName=Фортуна\nG1=201\nG2=102\nG3=101\nVisible=1\nAspect=1\n";

QPoint Centre(const TRectI& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// A point of ring k on the line from the centre through angle a (degrees), halfway across it.
QPoint InRing(const TWheelGeometry& g, int k, double a) {
    const double r = (g.RingRadius[k - 1] + g.RingRadius[k]) / 2.0;
    return TruncPoint(g.CenterX, g.CenterY, r, a);
}

// A place of chart ring k where no label and no star mark lies.
QPoint EmptySpot(const TManModel& m, const TWheelGeometry& g, int k) {
    for (int a = 0; a < 360; ++a) {
        const QPoint p = InRing(g, k, a);
        if (!ObjectAt(m, k, p.x(), p.y()) && StarsAt(m, k, p.x(), p.y()).empty()) return p;
    }
    return {};
}

TEST(WheelHitTest, RingsByTruncatedDistance) {
    // Every boundary of every chart count: the last pixel inside and the first outside, on the
    // four axes, and a diagonal point whose distance 202.56 is truncated, not rounded.
    for (int count = 1; count <= 7; ++count) {
        const TWheelGeometry g = ComputeRadii(600, 600, count);
        for (int k = 0; k <= count; ++k)
            for (const auto& [ux, uy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int in = g.RingRadius[k] - 1, out = g.RingRadius[k];
                EXPECT_EQ(RingAt(g, g.CenterX + ux * in, g.CenterY + uy * in), k) << count << " rings, edge " << k;
                EXPECT_EQ(RingAt(g, g.CenterX + ux * out, g.CenterY + uy * out), k + 1) << count << " rings, edge " << k;
            }
        EXPECT_EQ(RingAt(g, g.CenterX + g.OuterRadius - 1, g.CenterY), count + 1) << "zodiac band";
        EXPECT_EQ(RingAt(g, g.CenterX, g.CenterY + g.OuterRadius), -1) << "outside the wheel";
        EXPECT_EQ(RingAt(g, 0, 0), -1);
    }
    const TWheelGeometry g = ComputeRadii(600, 600, 1);
    ASSERT_EQ(g.RingRadius[0], 203);
    EXPECT_EQ(RingAt(g, g.CenterX + 202, g.CenterY - 15), 0);
    EXPECT_EQ(RingAt(g, g.CenterX - 203, g.CenterY), 1);
}

TEST(WheelHitTest, ObjectsUnderThePoint) {
    TWheelFixture f(kLot);
    TMan& w = *f.Wheel;
    f.Render();
    TManModel& m = w.Model();
    const TWheelGeometry& g = w.Geometry();
    TChartObject& sun = *w.Chart(1)->Object(101);
    const QPoint s = Centre(sun.LabelRect);
    ASSERT_EQ(RingAt(g, s.x(), s.y()), 1);
    EXPECT_EQ(ObjectAt(m, 1, s.x(), s.y()), &sun);
    // Left and top edges belong to the label, right and bottom do not.
    EXPECT_EQ(ObjectAt(m, 1, sun.LabelRect.Left, sun.LabelRect.Top), &sun);
    EXPECT_NE(ObjectAt(m, 1, sun.LabelRect.Right, s.y()), &sun);
    EXPECT_NE(ObjectAt(m, 1, s.x(), sun.LabelRect.Bottom), &sun);
    // Only the ring asked about is searched.
    EXPECT_EQ(ObjectAt(m, 0, s.x(), s.y()), nullptr);
    EXPECT_EQ(ObjectAt(m, 2, s.x(), s.y()), nullptr);

    // A lot in ring 1.
    TLotDef& lot = *m.Lot(7001);
    ASSERT_GE(lot.Longitude, 0.0);
    const QPoint l = Centre(lot.LabelRect);
    EXPECT_EQ(ObjectAt(m, RingAt(g, l.x(), l.y()), l.x(), l.y()), &lot);

    // A house label outside the wheel is chart 1's cusp; with its houses off it is not drawn.
    const TChartObject& asc = w.Chart(1)->Cusps[0];
    const QPoint a = Centre(asc.LabelRect);
    ASSERT_EQ(RingAt(g, a.x(), a.y()), -1);
    EXPECT_EQ(ObjectAt(m, -1, a.x(), a.y()), &asc);
    EXPECT_EQ(HintAt(m, g, a.x(), a.y()), m.ObjectPositionText(asc));

    // Hidden objects are laid out (they push their neighbours) but never hit.
    sun.Visible = false;
    EXPECT_EQ(ObjectAt(m, 1, s.x(), s.y()), nullptr);
    sun.Visible = true;
    sun.Longitude = -1.0;  // not available for this date
    EXPECT_EQ(ObjectAt(m, 1, s.x(), s.y()), nullptr);

    w.SetHousesMode(1, 1);
    f.Render();
    EXPECT_EQ(ObjectAt(m, -1, a.x(), a.y()), nullptr);
}

TEST(WheelHitTest, Hints) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    TManModel& m = w.Model();
    w.SetFamily(1, QString(100, QLatin1Char('x')));
    w.SetShowStars(true);
    f.Render();
    const TWheelGeometry& g = w.Geometry();

    // An object: its position within its sign and its name.
    const TChartObject& sun = *w.Chart(1)->Object(101);
    const QPoint s = Centre(sun.LabelRect);
    const double inSign = std::fmod(sun.Longitude, 30.0);
    EXPECT_EQ(HintAt(m, g, s.x(), s.y()), orvex::PositionText(inSign, false) + QStringLiteral(" obj101"));
    EXPECT_TRUE(HintAt(m, g, s.x(), s.y()).startsWith(QString::number(int(inSign)) + QChar(0x00B0)));

    // Stars sharing a place: each named with its position in its sign, joined by ", "; the text is
    // cut to 80 characters. None of these longitudes is near a body of this chart.
    TChartRec& c = *w.Chart(1);
    c.Stars.clear();
    for (const auto& [name, lon] : {std::pair{"Alpha", 165.25}, {"Beta", 165.5}}) {
        TStarRec star;
        star.Name = QString::fromLatin1(name);
        star.Longitude = lon;
        c.Stars.push_back(star);
    }
    w.LayoutChart(1);
    const TRectI& r1 = c.Stars[0].LabelRect;
    const TRectI& r2 = c.Stars[1].LabelRect;
    const QPoint both((std::max(r1.Left, r2.Left) + std::min(r1.Right, r2.Right)) / 2,
                      (std::max(r1.Top, r2.Top) + std::min(r1.Bottom, r2.Bottom)) / 2);
    ASSERT_EQ(StarsAt(m, 1, both.x(), both.y()).size(), 2u);
    EXPECT_EQ(HintAt(m, g, both.x(), both.y()), QStringLiteral("Alpha 15°15'00\", Beta 15°30'00\""));
    for (const char* name : {"Gamma-long-name-twen", "Delta-long-name-twen", "Epsilon-long-name-tw"}) {
        TStarRec star = c.Stars[0];
        star.Name = QString::fromLatin1(name);
        c.Stars.push_back(star);
    }
    w.LayoutChart(1);
    const QString many = HintAt(m, g, both.x(), both.y());
    EXPECT_EQ(many.size(), kHintLength);
    EXPECT_TRUE(many.startsWith(QStringLiteral("Alpha 15°15'00\", Beta 15°30'00\", Gamma")));
    // Star marks are not hit while stars are not shown: the chart's caption is shown there.
    m.ShowStars = false;
    EXPECT_EQ(HintAt(m, g, both.x(), both.y()), m.ChartCaption(1).left(kHintLength));
    m.ShowStars = true;

    // An empty place of a chart ring: the chart's caption, cut to 80 characters.
    const QPoint e = EmptySpot(m, g, 1);
    ASSERT_GT(m.ChartCaption(1).size(), kHintLength);
    EXPECT_EQ(HintAt(m, g, e.x(), e.y()), m.ChartCaption(1).left(kHintLength));

    // Nothing is said in the aspect disc, the zodiac band, outside the wheel or in the
    // lunar-station ring.
    EXPECT_EQ(HintAt(m, g, g.CenterX, g.CenterY), QString());
    EXPECT_EQ(HintAt(m, g, g.CenterX + g.OuterRadius - 2, g.CenterY), QString());
    EXPECT_EQ(HintAt(m, g, 1, 1), QString());
    w.SetViewFlags(m.ViewFlags | kViewLunarRing);
    ASSERT_TRUE(w.HasLunarRing());
    f.Render();
    const TWheelGeometry& g2 = w.Geometry();
    ASSERT_EQ(g2.ChartCount, 2);
    const QPoint lunar = InRing(g2, 2, 3.0);
    EXPECT_EQ(RingAt(g2, lunar.x(), lunar.y()), 2);
    EXPECT_EQ(HintAt(m, g2, lunar.x(), lunar.y()), QString());
    EXPECT_EQ(ChartMenuRingAt(m, g2, lunar.x(), lunar.y()), 0);
}

TEST(WheelHitTest, ChartMenuOpensOnAnEmptyPlaceOfAChartRing) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    TManModel& m = w.Model();
    ASSERT_TRUE(w.SetChartData(2, KindTransit, 2010, 6, 1, 12, 0, 0, 0, 53.9, 27.6, 3, QStringLiteral("Минск"),
                               QString(), 0));
    w.SetShowStars(true);
    TStarRec star;
    star.Name = QStringLiteral("Alpha");
    star.Longitude = 165.0;
    w.Chart(2)->Stars = {star};
    f.Render();
    w.LayoutChart(2);
    const TWheelGeometry& g = w.Geometry();
    const QPoint e1 = EmptySpot(m, g, 1), e2 = EmptySpot(m, g, 2);
    EXPECT_EQ(ChartMenuRingAt(m, g, e1.x(), e1.y()), 1);
    EXPECT_EQ(ChartMenuRingAt(m, g, e2.x(), e2.y()), 2);
    // Not on a glyph, a star mark or a house label, nor in the disc, the band or outside.
    const QPoint glyph = Centre(w.Chart(2)->Object(101)->LabelRect);
    const QPoint mark = Centre(w.Chart(2)->Stars[0].LabelRect);
    const QPoint house = Centre(w.Chart(1)->Cusps[3].LabelRect);
    for (const QPoint p : {glyph, mark, house, QPoint(g.CenterX, g.CenterY), QPoint(g.CenterX, g.CenterY + g.OuterRadius - 2)})
        EXPECT_EQ(ChartMenuRingAt(m, g, p.x(), p.y()), 0) << p.x() << "," << p.y();
}

TEST(WheelHitTest, DragWithinTheRing) {
    TWheelFixture f;
    TMan& w = *f.Wheel;
    TManModel& m = w.Model();
    f.Render();
    const TWheelGeometry& g = w.Geometry();
    const TChartObject& sun = *w.Chart(1)->Object(101);
    const TRectI start = sun.LabelRect;
    const QPoint p = Centre(start);
    using M = TLabelDrag::TMove;

    TLabelDrag drag;
    EXPECT_FALSE(drag.Press(m, g, g.CenterX, g.CenterY)) << "no label in the disc";
    ASSERT_TRUE(drag.Press(m, g, p.x(), p.y()));
    EXPECT_EQ(drag.Row(), 1);
    EXPECT_EQ(drag.Id(), 101);
    // Below the threshold nothing moves.
    EXPECT_EQ(drag.Move(m, g, p.x() + 2, p.y() + 1, 4), M::Pending);
    EXPECT_EQ(sun.LabelRect.Left, start.Left);
    // Into the aspect disc: refused, the label stays.
    EXPECT_EQ(drag.Move(m, g, g.CenterX, g.CenterY, 4), M::Refused);
    EXPECT_EQ(sun.LabelRect.Left, start.Left);
    EXPECT_EQ(sun.LabelRect.Top, start.Top);
    // Back in its own ring the move continues: the label follows, keeping the grip and its size.
    const QPoint q = InRing(g, 1, ScreenAngle(sun.Longitude, m.Rotation, m.ViewFlags) + 10);
    ASSERT_EQ(drag.Move(m, g, q.x(), q.y(), 4), M::Moved);
    EXPECT_EQ(sun.LabelRect.Left - start.Left, q.x() - p.x());
    EXPECT_EQ(sun.LabelRect.Top - start.Top, q.y() - p.y());
    EXPECT_EQ(sun.LabelRect.Right - sun.LabelRect.Left, start.Right - start.Left);
    EXPECT_EQ(sun.LabelRect.Bottom - sun.LabelRect.Top, start.Bottom - start.Top);
    // The repaint areas are the label's old and new places widened to the right by its width.
    EXPECT_EQ(drag.Before.Left, start.Left);
    EXPECT_EQ(drag.Before.Right, start.Right + (start.Right - start.Left));
    EXPECT_EQ(drag.After.Left, sun.LabelRect.Left);
    drag.Release();
    EXPECT_EQ(drag.Move(m, g, p.x(), p.y(), 4), M::None);

    // A house label moves only outside the wheel.
    const TChartObject& mc = w.Chart(1)->Cusps[9];
    const QPoint h = Centre(mc.LabelRect);
    ASSERT_TRUE(drag.Press(m, g, h.x(), h.y()));
    EXPECT_EQ(drag.Ring(), -1);
    EXPECT_EQ(drag.Move(m, g, g.CenterX, g.CenterY - g.OuterRadius + 3, 4), M::Refused);
    EXPECT_EQ(drag.Move(m, g, h.x() + 6, h.y(), 4), M::Moved);
    EXPECT_EQ(Centre(mc.LabelRect).x(), h.x() + 6);

    // A chart removed under a drag ends it.
    ASSERT_TRUE(w.SetChartData(2, KindTransit, 2010, 6, 1, 12, 0, 0, 0, 53.9, 27.6, 3, QString(), QString(), 0));
    f.Render();
    const QPoint t = Centre(w.Chart(2)->Object(101)->LabelRect);
    ASSERT_TRUE(drag.Press(m, w.Geometry(), t.x(), t.y()));
    ASSERT_TRUE(w.RemoveChart(2));
    EXPECT_EQ(drag.Move(m, w.Geometry(), t.x() + 9, t.y(), 4), M::None);
    EXPECT_FALSE(drag.Dragging());
}

}  // namespace
