// The chart widget: the chart model plus the wheel on screen. Paint renders the wheel into an
// off-screen image only when something changed (NeedsRedraw); every other paint copies it.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include "Superman.h"
#include "WheelGeometry.h"

class QPainter;

class TMan : public QWidget, public TManModel {
    Q_OBJECT
public:
    // Loads the settings and computes the start-up charts (the model's construction), then
    // sets up the fonts and the off-screen image.
    explicit TMan(QWidget* Parent = nullptr, const TManSetup& Setup = {});

    // Hooks of the model.
    void LayoutChart(int Row) override;
    void SetLineEnds(TRealAspect& Aspect) override;
    void RequestRepaint() override;

    // Renders into the off-screen image when NeedsRedraw is set, then copies the image to the
    // target at (0, 0).
    void Paint(QPainter& Target);
    // The rendering part of Paint alone; true when it rendered.
    bool RenderIfNeeded();

    // Size of the glyph font, of the off-screen image's font and of the widget's font.
    void SetAstroFontSize(int Size);

    const QImage& Bitmap() const { return Bitmap_; }
    const TWheelGeometry& Geometry() const { return Geometry_; }
    const QFont& AstroFont() const { return AstroFont_; }
    const QFont& BitmapFont() const { return BitmapFont_; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void UpdateGeometry();

    QFont AstroFont_;
    QFont BitmapFont_;
    QImage Bitmap_;
    TWheelGeometry Geometry_;
};
