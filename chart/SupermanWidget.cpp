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

TMan::TMan(QWidget* Parent, const TManSetup& Setup) : QWidget(Parent), Model_(Setup) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the image covers the whole client area
    // The glyph font and the image's font, the latter smaller by one point for every two
    // charts beyond the first that are held at this moment.
    FontSizeShown_ = Model_.AstroFontSize;
    AstroFont_ = GlyphFont::Font(FontSizeShown_);
    BitmapFont_ = GlyphFont::Font(FontSizeShown_ - (Model_.ChartCount - 1) / 2);
    setFont(AstroFont_);
    Bitmap_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);

    connect(&Model_, &TManModel::chartChanged, this, [this](int Row) { LayoutChart(Row); });
    connect(&Model_, &TManModel::chartSetChanged, this, &TMan::LayoutAll);
    connect(&Model_, &TManModel::viewChanged, this, [this] {
        FollowFontSize();
        LayoutAll();
    });
    connect(&Model_, &TManModel::aspectsChanged, this, &TMan::PlaceAspectEnds);
    connect(&Model_, &TManModel::changed, this, &TMan::Invalidate);

    BuildChartMenu();
    // The model was built before anything listened: lay out and place aspect ends now.
    LayoutAll();
    PlaceAspectEnds();
    NeedsRedraw_ = true;
}

void TMan::UpdateGeometry() {
    // A rectangle from a broken settings file may span more than an int holds.
    const TRectI& r = Model_.WheelRect;
    const auto span = [](int from, int to) {
        return int(std::clamp<long long>((long long)to - from, 0, std::numeric_limits<int>::max()));
    };
    Geometry_ = ComputeRadii(span(r.Left, r.Right), span(r.Top, r.Bottom), Model_.ChartCount);
}

void TMan::LayoutChart(int Row) {
    if (Row < 1 || Row > Model_.VisibleChartCount()) return;
    UpdateGeometry();
    // Text is measured on the image when it exists; D relates its resolution to the screen's.
    const bool onImage = !Bitmap_.isNull();
    const QFontMetrics fm = onImage ? QFontMetrics(BitmapFont_, &Bitmap_) : QFontMetrics(BitmapFont_, this);
    const double D = onImage && logicalDpiX() > 0 ? double(Bitmap_.logicalDpiX()) / logicalDpiX() : 1.0;
    LayoutWheelChart(Model_, Row, Geometry_, fm, D);
}

void TMan::LayoutAll() {
    for (int k = 1; k <= Model_.VisibleChartCount(); ++k) LayoutChart(k);
}

void TMan::SetLineEnds(TRealAspect& Aspect) {
    UpdateGeometry();
    ComputeAspectLineEnds(Model_, Geometry_, Aspect);
}

void TMan::PlaceAspectEnds() {
    UpdateGeometry();
    for (TRealAspect& a : Model_.Aspects) ComputeAspectLineEnds(Model_, Geometry_, a);
}

void TMan::FollowFontSize() {
    if (Model_.AstroFontSize == FontSizeShown_) return;
    FontSizeShown_ = Model_.AstroFontSize;
    AstroFont_.setPointSize(std::max(1, FontSizeShown_));
    BitmapFont_.setPointSize(std::max(1, FontSizeShown_));
    setFont(AstroFont_);
}

void TMan::Invalidate() {
    NeedsRedraw_ = true;
    if (!Rendering_) update();
}

bool TMan::RenderIfNeeded() {
    // A hidden widget gets its resize event only when shown; a size change counts all the same.
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (Bitmap_.size() != size) NeedsRedraw_ = true;
    if (!NeedsRedraw_) return false;
    if (Bitmap_.size() != size) Bitmap_ = QImage(size, QImage::Format_RGB32);
    Bitmap_.fill(palette().color(QPalette::Button));
    UpdateGeometry();
    if (KeepLayout_) {
        KeepLayout_ = false;
    } else {
        LayoutAll();
    }
    // The search runs again on the current positions; the model's signals must not ask for
    // another picture while this one is being made.
    Rendering_ = true;
    Model_.RecomputeAspects();
    Rendering_ = false;
    NeedsRedraw_ = false;
    QPainter p(&Bitmap_);
    TWheelRenderer(Model_, Geometry_, BitmapFont_).DrawWheel(p, Model_.LineWidths.WMon);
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
    NeedsRedraw_ = true;  // the image follows the client size
}
