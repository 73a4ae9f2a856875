// The wheel layout of one chart: glyph rectangles spread over two levels of the chart's ring,
// dots on the aspect disc and on the ring's inner edge, star marks, house labels and the cusp
// and house-part lines.
#include <cmath>

#include "GlyphFont.h"
#include "WheelLayout.h"

namespace {

bool IsPlaced(int id) {
    return (id >= ObjectIds::FirstBody && id <= ObjectIds::LastPoint) ||
           (id >= ObjectIds::FirstLot && id <= ObjectIds::LastLot);
}

TRectI CentredRect(QPoint centre, int w, int h) {
    TRectI r;
    r.Left = centre.x() - w / 2;
    r.Top = centre.y() - h / 2;
    r.Right = r.Left + w;
    r.Bottom = r.Top + h;
    return r;
}

TRectI DotRect(const TWheelGeometry& g, double radius, double angleDeg, double D) {
    const double a = angleDeg * kDegToRad;
    TRectI r;
    r.Left = int(radius * std::cos(a) - 2 * D) + g.CenterX;
    r.Top = int(radius * std::sin(a) - 2 * D) + g.CenterY;
    r.Right = r.Left + int(5 * D);
    r.Bottom = r.Top + int(5 * D);
    return r;
}

// House labels sit just outside the zodiac band; on a small wheel a label there would reach
// past the wheel's square and be cut off at the rectangle's edge, so it is moved inward just
// enough to stay whole (hit-testing uses the same rectangle).
TRectI KeptInside(TRectI r, int size) {
    const auto shift = [size](int& lo, int& hi) {
        if (hi > size) { lo -= hi - size; hi = size; }
        if (lo < 0) { hi -= lo; lo = 0; }
    };
    shift(r.Left, r.Right);
    shift(r.Top, r.Bottom);
    return r;
}

TLineI RadialLine(const TWheelGeometry& g, double angleDeg, double rFrom, double rTo) {
    const QPoint a = RoundPoint(g.CenterX, g.CenterY, rFrom, angleDeg);
    const QPoint b = RoundPoint(g.CenterX, g.CenterY, rTo, angleDeg);
    return {a.x(), a.y(), b.x(), b.y()};
}

}  // namespace

void LayoutWheelChart(TChartSet& m, int k, const TWheelGeometry& g, const QFontMetrics& fm, double D) {
    TChartRec* chart = m.Chart(k);
    if (!chart || k < 1 || k > g.ChartCount) return;
    const int rIn = g.RingRadius[k - 1];
    const int rOut = g.RingRadius[k];
    const auto angleOf = [&](double lon) { return ScreenAngle(lon, m.Rotation, m.ViewFlags); };

    // 1. Candidates: every body (visible or not, so hidden bodies still push their neighbours),
    //    the visible points and, for chart 1, the visible lots; sorted by longitude.
    std::vector<TChartObject*> cand;
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastBody; ++id) cand.push_back(chart->Object(id));
    for (int id = ObjectIds::FirstPoint; id <= ObjectIds::LastPoint; ++id)
        if (chart->Object(id)->Visible) cand.push_back(chart->Object(id));
    if (k == 1)
        for (TLotDef& lot : m.Lots)
            if (lot.Visible) cand.push_back(&lot);
    ExchangeSortByLongitude(cand, [](const TChartObject* o) { return o->Longitude; });

    // 2-3. Spread close neighbours over two levels and place each glyph.
    std::vector<double> lons;
    lons.reserve(cand.size());
    for (const TChartObject* o : cand) lons.push_back(o->Longitude);
    const int h = fm.height();
    const int motionWidening = fm.horizontalAdvance(QStringLiteral("R")) / 3;
    for (const auto& [index, level] : SpreadPlacements(lons)) {
        TChartObject& o = *cand[index];
        if (!IsPlaced(o.Id)) continue;
        const int w = fm.horizontalAdvance(GlyphFont::ToUnicode(o.Symbol));
        const double a = angleOf(m.GetObjectValue(k, o.Id, 1));
        const double r = rIn + (rOut - rIn) / 3.0 * level;
        o.LabelRect = CentredRect(TruncPoint(g.CenterX, g.CenterY, r, a), w, h);
        if (o.Motion != ' ' && o.Motion != '\0') o.LabelRect.Right += motionWidening;
        o.AspectDot = DotRect(g, g.RingRadius[0], a, D);
        o.RingDot = DotRect(g, rIn, a, D);
    }

    // 4. Fixed-star marks near the outer edge of the ring.
    const QString star = GlyphFont::ToUnicode(GlyphFont::CodeText(GlyphFont::kStarMark));
    const int starW = fm.horizontalAdvance(star);
    const double starR = rOut - (rOut - rIn) / 10.0;
    for (TStarRec& s : chart->Stars)
        s.LabelRect = CentredRect(TruncPoint(g.CenterX, g.CenterY, starR, angleOf(s.Longitude)), starW, h);

    // 5. Cusps: house label outside the band (3 degrees on), cusp line across the ring, for
    //    chart 1 its extension outside the band, and the two house-part lines.
    const int band = g.OuterRadius - g.RingRadius[g.ChartCount];
    const double labelR = g.OuterRadius + band / 1.5;
    for (int i = 0; i < 12; ++i) {
        TChartObject& c = chart->Cusps[i];
        const int cusp = ObjectIds::FirstCusp + i;
        const double a = angleOf(c.Longitude);
        const int w = fm.horizontalAdvance(GlyphFont::ToUnicode(c.Symbol));
        c.LabelRect = KeptInside(CentredRect(RoundPoint(g.CenterX, g.CenterY, labelR, a + 3), w, h), 2 * g.CenterX);
        c.CuspLine = RadialLine(g, a, rIn, rOut + 1);
        if (k == 1) {
            const TLineI ext = RadialLine(g, a, g.OuterRadius, labelR);
            m.OuterCuspLine[i] = {ext.X2, ext.Y2, ext.X1, ext.Y1};  // outer end first
        }
        c.ThirdLine1 = RadialLine(g, angleOf(m.GetObjectValue(k, cusp + 12, 1)), rIn, rOut + 1);
        c.ThirdLine2 = RadialLine(g, angleOf(m.GetObjectValue(k, cusp + 24, 1)), rIn, rOut + 1);
    }
}

void ComputeAspectLineEnds(const TChartSet& m, const TWheelGeometry& g, TRealAspect& A) {
    const double r = g.RingRadius[0] * 0.99;
    const auto end = [&](int row, int id) {
        const double a = ScreenAngle(m.GetObjectValue(row, id, 1), m.Rotation, m.ViewFlags) * kDegToRad;
        return QPoint(g.CenterX + int(std::cos(a) * r), g.CenterY + int(std::sin(a) * r));
    };
    const QPoint p1 = end(A.RowA, A.IdA);
    const QPoint p2 = end(A.RowB, A.IdB);
    A.X1 = p1.x();
    A.Y1 = p1.y();
    A.X2 = p2.x();
    A.Y2 = p2.y();
}
