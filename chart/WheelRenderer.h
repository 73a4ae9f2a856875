// The one renderer of the wheel. It draws on any QPainter (the widget's off-screen image, a
// picture file, a printed page, a vector file) from a chart set's records and their layout; it
// changes nothing in the set.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>

#include "Superman.h"
#include "WheelGeometry.h"

// A line from (x1, y1) to (x2, y2) in the pen's colour and width: mode 0 solid, mode 2 dashed
// (8/15 of every 10-pixel period), any other mode nothing.
void DashedLine(QPainter& p, int x1, int y1, int mode, int x2, int y2);

class TWheelRenderer {
public:
    // font: the glyph font the layout was measured with.
    TWheelRenderer(const TChartSet& Set, const TWheelGeometry& Geometry, const QFont& Font);

    // The whole wheel, back to front, shifted to the set's wheel rectangle; aspect lines with
    // the given pen width.
    void DrawWheel(QPainter& p, double AspectWidth);
    // One object's glyph with its motion mark, in the current text colour.
    void DrawBodyLabel(QPainter& p, const TChartObject& Object);
    // The aspect lines in their definitions' colours and styles.
    void DrawAspectLines(QPainter& p, double Width);

private:
    void DrawBackground(QPainter& p);
    void DrawTicks(QPainter& p, int Step, int SkipMultiple, int Start, int Length);
    void DrawSignGlyphs(QPainter& p);
    void DrawLunarRing(QPainter& p);
    void DrawChartCusps(QPainter& p, int Row, const TChartRec& Chart);
    void DrawChartLabels(QPainter& p, int Row, const TChartRec& Chart);
    void DrawChartDots(QPainter& p, int Row, const TChartRec& Chart);
    // Text with its top-left corner at (x, y), in the current text colour and font.
    void TextOut(QPainter& p, int x, int y, const QString& Text);
    // Text centred on a point (top-left = point - (w div 2, h div 2)).
    void TextCentred(QPainter& p, QPoint Centre, const QString& Text);
    // Sets the size in the font's own unit (points or pixels).
    void SetFontSize(QPainter& p, int Size);
    static void Circle(QPainter& p, int cx, int cy, int r);
    static void Ellipse(QPainter& p, const TRectI& r);

    const TChartSet& M;
    TWheelGeometry G;
    QFont Font;
    QColor TextColor = Qt::black;
};
