#include "WheelPicture.h"

#include <QFontMetrics>

#include <algorithm>

#include "GlyphFont.h"
#include "WheelLayout.h"
#include "WheelRenderer.h"

namespace {

// Room outside the wheel's square: the forks of the IC and the Descendant reach up to this far
// beyond the house-label circle.
constexpr int kImageMargin = 10;

}  // namespace

TWheelGeometry LayoutWheelCopy(TChartSet& Set, const TRectI& Rect, const QFont& Font, const QPaintDevice* Device) {
    Set.WheelRect = Rect;
    const TWheelGeometry g =
        ComputeRadii(std::max(0, Rect.Right - Rect.Left), std::max(0, Rect.Bottom - Rect.Top), Set.ChartCount);
    const QFontMetrics fm(Font, Device);
    for (int k = 1; k <= Set.VisibleChartCount(); ++k) LayoutWheelChart(Set, k, g, fm);
    for (TRealAspect& a : Set.Aspects) ComputeAspectLineEnds(Set, g, a);
    return g;
}

void DrawWheelCopy(TChartSet Set, QPainter& p, const TRectI& Rect, const QFont& Font, double AspectWidth) {
    const TWheelGeometry g = LayoutWheelCopy(Set, Rect, Font, p.device());
    TWheelRenderer(Set, g, Font).DrawWheel(p, AspectWidth);
}

QImage WheelImage(const TChartSet& Set, QSize Size, const QFont& Font, QColor Background, TRectI Rect) {
    QImage image(Size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Background);
    if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) Rect = WheelImageRect(image.width(), image.height());
    QPainter p(&image);
    DrawWheelCopy(Set, p, Rect, Font, Set.LineWidths.WMon);
    return image;
}

QString WheelCharacters(const TChartSet& Set) {
    QString text = QStringLiteral("0123456789");
    for (int i = 0; i < 12; ++i) text += GlyphFont::CodeText(GlyphFont::SignCode(i));
    text += GlyphFont::CodeText(GlyphFont::kStarMark);
    const auto add = [&text](const TChartObject& o) {
        text += o.Symbol;
        if (o.Motion != ' ' && o.Motion != '\0') text += QLatin1Char(o.Motion);
    };
    for (const auto& chart : Set.Charts) {
        if (!chart) continue;
        for (const TChartObject& o : chart->Objects) add(o);
        for (const TChartObject& c : chart->Cusps) add(c);
    }
    for (const TLotDef& lot : Set.Lots) add(lot);
    return GlyphFont::ToUnicode(text);
}

TRectI WheelImageRect(int Width, int Height) {
    const int side = std::max(0, std::min(Width, Height) - 2 * kImageMargin);
    TRectI r;
    r.Left = (Width - side) / 2;
    r.Top = (Height - side) / 2;
    r.Right = r.Left + side;
    r.Bottom = r.Top + side;
    return r;
}
