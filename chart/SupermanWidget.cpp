#include "SupermanWidget.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

#include "GlyphFont.h"
#include "WheelLayout.h"
#include "WheelRenderer.h"

TMan::TMan(QWidget* Parent, const TManSetup& Setup) : QWidget(Parent), TManModel(Setup, false) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the image covers the whole client area
    AstroFont_ = GlyphFont::Font(AstroFontSize);
    BitmapFont_ = AstroFont_;
    Initialize();
    // The glyph font and the image's font, the latter smaller by one point for every two
    // charts beyond the first that are held at this moment.
    AstroFont_ = GlyphFont::Font(AstroFontSize);
    BitmapFont_ = GlyphFont::Font(AstroFontSize - (ChartCount - 1) / 2);
    setFont(AstroFont_);
    Bitmap_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    NeedsRedraw = true;
    // Hooks are not reached from the model's construction: lay out and place aspect ends now.
    UpdateGeometry();
    for (int k = 1; k <= VisibleChartCount(); ++k) LayoutChart(k);
    RecomputeAspects();
}

void TMan::UpdateGeometry() {
    // A rectangle from a broken settings file may span more than an int holds.
    const auto span = [](int from, int to) {
        return int(std::clamp<long long>((long long)to - from, 0, std::numeric_limits<int>::max()));
    };
    Geometry_ = ComputeRadii(span(WheelRect.Left, WheelRect.Right), span(WheelRect.Top, WheelRect.Bottom), ChartCount);
}

void TMan::LayoutChart(int Row) {
    if (Row < 1 || Row > VisibleChartCount()) return;
    UpdateGeometry();
    // Text is measured on the image when it exists; D relates its resolution to the screen's.
    const bool onImage = !Bitmap_.isNull();
    const QFontMetrics fm = onImage ? QFontMetrics(BitmapFont_, &Bitmap_) : QFontMetrics(BitmapFont_, this);
    const double D = onImage && logicalDpiX() > 0 ? double(Bitmap_.logicalDpiX()) / logicalDpiX() : 1.0;
    LayoutWheelChart(*this, Row, Geometry_, fm, D);
}

void TMan::SetLineEnds(TRealAspect& Aspect) {
    UpdateGeometry();
    ComputeAspectLineEnds(*this, Geometry_, Aspect);
}

void TMan::RequestRepaint() { update(); }

bool TMan::RenderIfNeeded() {
    // A hidden widget gets its resize event only when shown; a size change counts all the same.
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (Bitmap_.size() != size) NeedsRedraw = true;
    if (!NeedsRedraw) return false;
    if (Bitmap_.size() != size) Bitmap_ = QImage(size, QImage::Format_RGB32);
    Bitmap_.fill(palette().color(QPalette::Button));
    UpdateGeometry();
    if (KeepLayout) {
        KeepLayout = false;
    } else {
        for (int k = 1; k <= VisibleChartCount(); ++k) LayoutChart(k);
    }
    RecomputeAspects();
    NeedsRedraw = false;
    QPainter p(&Bitmap_);
    TWheelRenderer(*this, Geometry_, BitmapFont_).DrawWheel(p, LineWidths.WMon);
    return true;
}

void TMan::Paint(QPainter& Target) {
    RenderIfNeeded();
    Target.setCompositionMode(QPainter::CompositionMode_Source);
    Target.drawImage(0, 0, Bitmap_);
}

void TMan::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

void TMan::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    NeedsRedraw = true;  // the image follows the client size
}

void TMan::SetAstroFontSize(int Size) {
    AstroFontSize = Size;
    AstroFont_.setPointSize(std::max(1, Size));
    BitmapFont_.setPointSize(std::max(1, Size));
    setFont(AstroFont_);
    NeedsRedraw = true;
    update();
}
