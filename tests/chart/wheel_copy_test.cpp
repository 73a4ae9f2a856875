// The wheel drawn from a copy of the chart set at another size: the copy gets a layout of its
// own, and the screen's records, which hit-testing reads, keep theirs.
#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphFont.h"
#include "WheelHitTest.h"
#include "WheelPicture.h"
#include "wheel_fixture.h"

namespace {

// Every layout field of the set that drawing or hit-testing reads, in one list of numbers.
std::vector<int> LayoutOf(const TChartSet& s) {
    std::vector<int> v;
    const auto rect = [&v](const TRectI& r) { v.insert(v.end(), {r.Left, r.Top, r.Right, r.Bottom}); };
    const auto line = [&v](const TLineI& l) { v.insert(v.end(), {l.X1, l.Y1, l.X2, l.Y2}); };
    for (int k = 1; k <= s.VisibleChartCount(); ++k) {
        const TChartRec& c = *s.Chart(k);
        for (const TChartObject& o : c.Objects) {
            rect(o.LabelRect);
            rect(o.AspectDot);
            rect(o.RingDot);
        }
        for (const TChartObject& o : c.Cusps) {
            rect(o.LabelRect);
            line(o.CuspLine);
            line(o.ThirdLine1);
            line(o.ThirdLine2);
        }
        for (const TStarRec& st : c.Stars) rect(st.LabelRect);
    }
    for (const TLotDef& l : s.Lots) rect(l.LabelRect);
    for (const TLineI& l : s.OuterCuspLine) line(l);
    for (const TRealAspect& a : s.Aspects) v.insert(v.end(), {a.X1, a.Y1, a.X2, a.Y2});
    rect(s.WheelRect);
    return v;
}

// Distance of a rectangle's centre from the wheel's centre.
double RadiusOf(const TRectI& r, const TRectI& wheel) {
    const double c = (wheel.Right - wheel.Left) / 2.0;
    return std::hypot((r.Left + r.Right) / 2.0 - c, (r.Top + r.Bottom) / 2.0 - c);
}

// A chart set of three charts with stars shown, laid out and rendered on the 600 x 600 screen.
struct TThreeCharts : TWheelFixture {
    TThreeCharts() : TWheelFixture("SV=1\nSC=1\n") {
        TMan& w = *Wheel;
        w.SetChartData(1, KindNatal, 1985, 6, 14, 9, 30, 0, 0, 55.75, 37.62, 4, "Москва", "", 0);
        for (int k = 2; k <= 3; ++k) {
            w.AddChart(k);
            w.SetChartData(k, k, 2000 + k, 3, 10, 12, 0, 0, 0, 53.9, 27.6, 3, "Минск", "", 0);
        }
        Render();
    }
};

TEST(WheelCopy, APosterSizedCopyLeavesTheScreenLayoutAsItWas) {
    TThreeCharts f;
    TMan& w = *f.Wheel;
    const std::vector<int> screen = LayoutOf(w.Model());
    const TRectI sunOnScreen = w.Chart(1)->Object(101)->LabelRect;
    ASSERT_GT(sunOnScreen.Right, sunOnScreen.Left);

    const QImage poster = WheelImage(w.Model(), QSize(2000, 2000), w.BitmapFont(), Qt::white);
    ASSERT_EQ(poster.size(), QSize(2000, 2000));
    // The poster has its own, larger wheel: the band colour lies far beyond the screen wheel.
    TChartSet copy = w.Model();
    const TWheelGeometry g = LayoutWheelCopy(copy, WheelImageRect(2000, 2000), w.BitmapFont(), &poster);
    const QPoint band = RoundPoint(g.CenterX + copy.WheelRect.Left, g.CenterY + copy.WheelRect.Top,
                                   (g.OuterRadius + g.RingRadius[g.ChartCount]) / 2.0,
                                   ScreenAngle(5, copy.Rotation, copy.ViewFlags));
    EXPECT_EQ(poster.pixelColor(band), ToQColor(std::uint32_t(copy.Colors.ColorKantik)));
    EXPECT_GT(RadiusOf(copy.Chart(1)->Object(101)->LabelRect, copy.WheelRect), 1.5 * RadiusOf(sunOnScreen, w.Model().WheelRect));

    // The screen's records, which hit-testing reads, are unchanged, field for field; the Sun's
    // glyph is still found where the screen shows it.
    EXPECT_EQ(LayoutOf(w.Model()), screen);
    const TRectI& sun = w.Chart(1)->Object(101)->LabelRect;
    EXPECT_EQ(std::tie(sun.Left, sun.Top, sun.Right, sun.Bottom),
              std::tie(sunOnScreen.Left, sunOnScreen.Top, sunOnScreen.Right, sunOnScreen.Bottom));
    // Hit-testing the screen at the glyph's old place still finds the Sun.
    const int x = (sunOnScreen.Left + sunOnScreen.Right) / 2, y = (sunOnScreen.Top + sunOnScreen.Bottom) / 2;
    const TChartObject* hit = ObjectAt(w.Model(), RingAt(w.Geometry(), x, y), x, y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Id, 101);
    EXPECT_FALSE(w.NeedsRedraw()) << "drawing a copy asks the screen for nothing";
}

TEST(WheelCopy, TwoCopiesOfOneModelEachHaveTheirOwnLayout) {
    TThreeCharts f;
    const TManModel& m = f.Wheel->Model();
    const QFont& font = f.Wheel->BitmapFont();
    QImage small(400, 400, QImage::Format_RGB32), large(1200, 900, QImage::Format_RGB32);
    TChartSet a = m, b = m;
    const TWheelGeometry ga = LayoutWheelCopy(a, WheelImageRect(400, 400), font, &small);
    const TWheelGeometry gb = LayoutWheelCopy(b, WheelImageRect(1200, 900), font, &large);
    ASSERT_LT(ga.OuterRadius, gb.OuterRadius);
    // Each copy's glyphs lie in its own rings, its aspect ends on its own aspect disc.
    for (const auto& [set, g] : {std::pair{&a, ga}, std::pair{&b, gb}}) {
        for (int k = 1; k <= 3; ++k) {
            const double r = RadiusOf(set->Chart(k)->Object(101)->LabelRect, set->WheelRect);
            EXPECT_GT(r, g.RingRadius[k - 1] - 2) << "chart " << k << " of the wheel of radius " << g.OuterRadius;
            EXPECT_LT(r, g.RingRadius[k] + 2) << "chart " << k << " of the wheel of radius " << g.OuterRadius;
        }
        ASSERT_FALSE(set->Aspects.empty());
        const TRealAspect& asp = set->Aspects.front();
        EXPECT_NEAR(std::hypot(asp.X1 - g.CenterX, asp.Y1 - g.CenterY), g.RingRadius[0] * 0.99, 1.5);
    }
    // Drawing both leaves each image with its own wheel: the band colour at each one's radius.
    small.fill(Qt::white);
    large.fill(Qt::white);
    {
        QPainter pa(&small), pb(&large);
        DrawWheelCopy(m, pa, WheelImageRect(400, 400), font, 1);
        DrawWheelCopy(m, pb, WheelImageRect(1200, 900), font, 1);
    }
    const QColor bandColour = ToQColor(std::uint32_t(m.Colors.ColorKantik));
    for (const auto& [img, set, g] : {std::tuple{&small, &a, ga}, std::tuple{&large, &b, gb}}) {
        const QPoint p = RoundPoint(g.CenterX + set->WheelRect.Left, g.CenterY + set->WheelRect.Top,
                                    (g.OuterRadius + g.RingRadius[g.ChartCount]) / 2.0,
                                    ScreenAngle(5, set->Rotation, set->ViewFlags));
        EXPECT_EQ(img->pixelColor(p), bandColour) << img->width() << " x " << img->height();
    }
}

TEST(WheelCopy, ACopyDrawnAtTheScreenSizeMatchesTheScreen) {
    TThreeCharts f;
    const QImage& screen = f.Render();
    const QImage copy = WheelImage(f.Wheel->Model(), screen.size(), f.Wheel->BitmapFont(),
                                   screen.pixelColor(screen.width() - 1, screen.height() - 1),
                                   f.Wheel->Model().WheelRect);
    EXPECT_EQ(copy, screen);
}

}  // namespace
