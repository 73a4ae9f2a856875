#include "WheelRenderer.h"

#include <QFontMetrics>
#include <QPen>

#include <algorithm>

#include "Colors.h"
#include "GlyphFont.h"

namespace {

bool MotionShown(char motion) { return motion != ' ' && motion != '\0'; }

QColor Stored(int bgr) { return ToQColor(std::uint32_t(bgr)); }

// A font's size in the unit it was set in: pixels for a font sized in pixels (pages and
// vector files, drawn in screen units), otherwise points.
int FontSize(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : f.pointSize(); }

}  // namespace

void DashedLine(QPainter& p, int x1, int y1, int mode, int x2, int y2) {
    for (const QLine& l : DashedSegments(x1, y1, mode, x2, y2)) p.drawLine(l);
}

TWheelRenderer::TWheelRenderer(const TChartSet& Model, const TWheelGeometry& Geometry, const QFont& F)
    : M(Model), G(Geometry), Font(F) {}

void TWheelRenderer::TextOut(QPainter& p, int x, int y, const QString& text) {
    const QPen pen = p.pen();
    p.setPen(TextColor);
    p.drawText(x, y + QFontMetrics(p.font(), p.device()).ascent(), GlyphFont::ToUnicode(text));
    p.setPen(pen);
}

void TWheelRenderer::TextCentred(QPainter& p, QPoint c, const QString& text) {
    const QString u = GlyphFont::ToUnicode(text);
    const QFontMetrics fm(p.font(), p.device());
    const QPen pen = p.pen();
    p.setPen(TextColor);
    p.drawText(c.x() - fm.horizontalAdvance(u) / 2, c.y() - fm.height() / 2 + fm.ascent(), u);
    p.setPen(pen);
}

void TWheelRenderer::SetFontSize(QPainter& p, int size) {
    QFont f = p.font();
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, size));
    else
        f.setPointSize(std::max(1, size));
    p.setFont(f);
}

void TWheelRenderer::Circle(QPainter& p, int cx, int cy, int r) {
    p.drawEllipse(QRect(cx - r, cy - r, 2 * r, 2 * r));
}

void TWheelRenderer::Ellipse(QPainter& p, const TRectI& r) {
    p.drawEllipse(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

void TWheelRenderer::DrawWheel(QPainter& p, double aspectWidth) {
    p.save();
    p.translate(M.WheelRect.Left, M.WheelRect.Top);
    p.setFont(Font);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    TextColor = Qt::black;

    DrawBackground(p);
    const int r0 = G.RingRadius[0];
    const int ring1 = G.ChartCount >= 1 ? G.RingRadius[1] : r0;
    DrawTicks(p, 30, 400, r0, G.OuterRadius - r0 + 1);
    DrawTicks(p, 10, 30, r0, int((ring1 - r0) / 5.0));
    DrawTicks(p, 5, 10, r0, int((ring1 - r0) / 10.0));

    p.setBrush(Qt::NoBrush);
    DrawSignGlyphs(p);
    if (M.ViewFlags & kViewLunarRing) DrawLunarRing(p);

    const int visible = std::min(M.VisibleChartCount(), G.ChartCount);
    for (int k = visible; k >= 1; --k) {
        const TChartRec* chart = M.Chart(k);
        if (!chart) continue;
        if (chart->HousesMode == 2) DrawChartCusps(p, k, *chart);
        p.setPen(QPen(Qt::black, 1));
        TextColor = Qt::black;
        DrawChartLabels(p, k, *chart);
    }
    for (int k = visible; k >= 1; --k)
        if (const TChartRec* chart = M.Chart(k)) DrawChartDots(p, k, *chart);

    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1));
    DrawAspectLines(p, aspectWidth);
    p.restore();
}

void TWheelRenderer::DrawBackground(QPainter& p) {
    const int cx = G.CenterX, cy = G.CenterY;
    p.setBrush(Stored(M.Colors.ColorKantik));
    Circle(p, cx, cy, G.OuterRadius);
    p.setBrush(Qt::white);
    Circle(p, cx, cy, G.RingRadius[G.ChartCount]);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < G.ChartCount; ++i) Circle(p, cx, cy, G.RingRadius[i]);
    p.setBrush(Qt::white);
}

void TWheelRenderer::DrawTicks(QPainter& p, int step, int skipMultiple, int start, int length) {
    const bool mirrored = M.ViewFlags & kViewMirrored;
    for (int w : TickAngles(step, skipMultiple, M.Rotation, mirrored))
        p.drawLine(TickPoint(G.CenterX, G.CenterY, start, w), TickPoint(G.CenterX, G.CenterY, start + length, w));
}

void TWheelRenderer::DrawSignGlyphs(QPainter& p) {
    const int inner = G.RingRadius[G.ChartCount];
    const double m = inner + (G.OuterRadius - inner) / 2.0;
    for (int i = 0; i < 12; ++i) {
        const double a = ScreenAngle(30.0 * i + 15, M.Rotation, M.ViewFlags);
        TextCentred(p, RoundPoint(G.CenterX, G.CenterY, m, a), GlyphFont::CodeText(GlyphFont::SignCode(i)));
    }
}

void TWheelRenderer::DrawLunarRing(QPainter& p) {
    const int n = G.ChartCount;
    if (n < 1) return;
    const int rIn = G.RingRadius[n - 1], rOut = G.RingRadius[n];
    const double mid = (rIn + rOut) / 2.0;
    for (int i = 0; i < 28; ++i) {
        const double lon = i * 360.0 / 28;
        const double a = ScreenAngle(lon, M.Rotation, M.ViewFlags);
        p.drawLine(TruncPoint(G.CenterX, G.CenterY, rIn, a), TruncPoint(G.CenterX, G.CenterY, rOut, a));
        const double an = ScreenAngle(lon + 4, M.Rotation, M.ViewFlags);
        TextCentred(p, RoundPoint(G.CenterX, G.CenterY, mid, an), QString::number(i + 1));
    }
}

void TWheelRenderer::DrawChartCusps(QPainter& p, int k, const TChartRec& chart) {
    const int axisColor[4] = {M.Colors.ColorhoI, M.Colors.ColorhoIV, M.Colors.ColorhoVII, M.Colors.ColorhoX};
    for (int i = 0; i < 12; ++i) {
        const TChartObject& c = chart.Cusps[i];
        const bool axis = i % 3 == 0;
        const int width = axis ? 2 : 1;
        QPen pen(Stored(axis ? axisColor[i / 3] : M.Colors.ColorOther), width);
        p.setPen(pen);
        p.drawLine(c.CuspLine.X1, c.CuspLine.Y1, c.CuspLine.X2, c.CuspLine.Y2);
        if (M.ShowHouseThirds) {
            QPen dotted = pen;
            dotted.setWidth(1);
            dotted.setStyle(Qt::DotLine);
            p.setPen(dotted);
            p.drawLine(c.ThirdLine1.X1, c.ThirdLine1.Y1, c.ThirdLine1.X2, c.ThirdLine1.Y2);
            p.drawLine(c.ThirdLine2.X1, c.ThirdLine2.Y1, c.ThirdLine2.X2, c.ThirdLine2.Y2);
            p.setPen(pen);
        }
        if (k != 1) {
            // House number inside the ring, a fifth of the way in from the line's outer end.
            // It sits on the line itself, so the line is cut out under it (the ring is white)
            // to keep the number readable on a thick coloured cusp.
            const int size = FontSize(p.font());
            SetFontSize(p, int(size * 0.8));
            const QPoint at(c.CuspLine.X2 + int((c.CuspLine.X1 - c.CuspLine.X2) * 0.2),
                            c.CuspLine.Y2 + int((c.CuspLine.Y1 - c.CuspLine.Y2) * 0.2));
            const QString number = QString::number(i + 1);
            const QFontMetrics fm(p.font(), p.device());
            const int w = fm.horizontalAdvance(number);
            // A gap of two pixels each side, so that a line running on does not read as a minus.
            p.fillRect(QRect(at.x() - w / 2 - 2, at.y() - fm.height() / 2 + fm.descent() / 2, w + 4,
                             fm.height() - fm.descent()),
                       Qt::white);
            TextCentred(p, at, number);
            SetFontSize(p, size);
            continue;
        }
        TextOut(p, c.LabelRect.Left, c.LabelRect.Top, c.Symbol);
        const TLineI& ext = M.OuterCuspLine[i];  // outer end (X1, Y1), inner end (X2, Y2)
        p.drawLine(ext.X2, ext.Y2, ext.X1, ext.Y1);
        // An arrow tip on the Ascendant and the MC, a fork on the IC and the Descendant.
        const int cusp = ObjectIds::FirstCusp + i;
        double spread = 0;
        if (cusp == 201 || cusp == 210) spread = 140;
        if (cusp == 204 || cusp == 207) spread = 40;
        if (spread != 0) {
            const double a = ScreenAngle(c.Longitude, M.Rotation, M.ViewFlags);
            for (double s : {spread, -spread})
                p.drawLine(QPoint(ext.X1, ext.Y1), TruncPoint(ext.X1, ext.Y1, 10, a + s));
        }
    }
}

void TWheelRenderer::DrawChartLabels(QPainter& p, int k, const TChartRec& chart) {
    for (int id = ObjectIds::FirstPoint; id <= ObjectIds::LastPoint; ++id) DrawBodyLabel(p, *chart.Object(id));
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastBody; ++id) {
        if (k == 1) TextColor = Stored(id <= 112 ? M.Colors.ColorChart1Bodies : M.Colors.ColorChart1Points);
        DrawBodyLabel(p, *chart.Object(id));
    }
    TextColor = Qt::black;
    if (k == 1)
        for (const TLotDef& lot : M.Lots)
            if (lot.Visible && lot.Longitude >= 0) TextOut(p, lot.LabelRect.Left, lot.LabelRect.Top, lot.Symbol);
    if (M.ShowStars) {
        TextColor = Stored(M.Colors.ColorStars);
        const QString mark = GlyphFont::CodeText(GlyphFont::kStarMark);
        for (const TStarRec& s : chart.Stars) TextOut(p, s.LabelRect.Left, s.LabelRect.Top, mark);
        TextColor = Qt::black;
    }
}

void TWheelRenderer::DrawBodyLabel(QPainter& p, const TChartObject& o) {
    if (o.Longitude < 0 || !o.Visible) return;
    TextOut(p, o.LabelRect.Left, o.LabelRect.Top, o.Symbol);
    if (!MotionShown(o.Motion)) return;
    const QFontMetrics fm(p.font(), p.device());
    const QString symbol = GlyphFont::ToUnicode(o.Symbol);
    const int x = o.LabelRect.Left + fm.horizontalAdvance(symbol) - (o.LabelRect.Right - o.LabelRect.Left) / 9;
    const int y = o.LabelRect.Top + fm.height() / 2;
    const int size = FontSize(p.font());
    SetFontSize(p, int(size * 0.5));
    TextOut(p, x, y, QString(QChar(o.Motion)));
    SetFontSize(p, size);
}

void TWheelRenderer::DrawChartDots(QPainter& p, int k, const TChartRec& chart) {
    p.setBrush(Qt::black);
    p.setPen(Qt::black);
    for (int id = ObjectIds::FirstPoint; id <= ObjectIds::LastPoint; ++id) {
        const TChartObject& o = *chart.Object(id);
        if (!o.Visible || o.Longitude < 0) continue;
        Ellipse(p, o.AspectDot);
        if (k > 1) Ellipse(p, o.RingDot);
    }
    int color = M.Colors.ColorChart1Bodies;
    if (k > 1) color = chart.Kind >= 1 && chart.Kind <= 13 ? M.Colors.ColorPo[chart.Kind - 1] : 0;
    p.setBrush(Stored(color));
    p.setPen(Stored(color));
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastBody; ++id) {
        const TChartObject& o = *chart.Object(id);
        if (!o.Visible || o.Longitude < 0) continue;
        if (k == 1 && id >= 113) {
            p.setBrush(Stored(M.Colors.ColorChart1Points));
            p.setPen(Stored(M.Colors.ColorChart1Points));
        }
        Ellipse(p, o.AspectDot);
        if (k > 1) Ellipse(p, o.RingDot);
    }
    if (k == 1) {
        p.setBrush(Qt::black);
        p.setPen(Qt::black);
        for (const TLotDef& lot : M.Lots)
            if (lot.Visible && lot.Longitude >= 0) Ellipse(p, lot.AspectDot);
    }
}

void TWheelRenderer::DrawAspectLines(QPainter& p, double width) {
    const QPen saved = p.pen();
    QPen pen = saved;
    pen.setWidthF(width);
    pen.setStyle(Qt::SolidLine);
    for (const TRealAspect& a : M.Aspects) {
        const TAspectDef* def = nullptr;
        if (a.AspectNo >= 0 && a.AspectNo < int(M.AspectDefs.size()) && M.AspectDefs[a.AspectNo].Number == a.AspectNo)
            def = &M.AspectDefs[a.AspectNo];
        for (std::size_t i = 0; !def && i < M.AspectDefs.size(); ++i)
            if (M.AspectDefs[i].Number == a.AspectNo) def = &M.AspectDefs[i];
        if (!def) continue;
        pen.setColor(Stored(def->Color));
        p.setPen(pen);
        DashedLine(p, a.X1, a.Y1, def->LineStyle == 2 ? kLineDashed : kLineSolid, a.X2, a.Y2);
    }
    p.setPen(saved);
}
