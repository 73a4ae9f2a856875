// The chart page for paper and PDF: a title with the caption of every chart, the event data of
// each chart, the wheel as large as the page allows, and the positions of the active chart's
// bodies, points, cusps and lots as a table with glyphs. The page is laid out in screen pixels
// and the painter's scale maps them to the device, so that paper shows what the screen shows,
// only sharper; the wheel is drawn by the wheel's one renderer from a copy of the chart set.
#pragma once

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

#include "Superman.h"

namespace orvex {

// Pixels per inch of the screen the program shows the wheel on (96 without a screen).
double ScreenDpi();

// Width of the aspect lines on a page, in screen pixels. With a fixed width ("WFlPrin") it is
// "WPrin" printer pixels, whatever the resolution; otherwise the screen's width "WMon", which
// the page's scale widens in proportion to the printer's resolution.
double PageAspectWidth(const TLineWidths& Widths, double DeviceDpi, double ScreenDpi);

// The event data of chart Row that its caption (title, name, date, time) does not hold: the
// calendar style, the zone, the place with its coordinates and the house system.
QString ChartEventDetails(const TManModel& Model, int Row);

// One row of the positions table: a section heading (Heading set) or an object.
struct TPositionRow {
    bool Heading = false;
    QString Glyph;     // Unicode glyph text, or the cusp's label
    QString Name;
    QString Position;  // longitude within the sign with the sign's glyph, Unicode
    QString Motion;    // "R", "S" or empty
};
// The rows of the positions table of chart Row: visible bodies and points, the cusps when
// houses are on, and for chart 1 the visible lots.
std::vector<TPositionRow> PositionRows(const TManModel& Model, int Row);

class TChartPage {
public:
    // Lays the page out for a printable area of Size screen pixels.
    TChartPage(const TManModel& Model, QSizeF Size);

    // Draws the page with p, whose coordinates are the page's screen pixels; AspectWidth in
    // screen pixels.
    void Draw(QPainter& p, double AspectWidth) const;

    // Where the wheel lies on the page, in screen pixels.
    const TRectI& WheelRect() const { return Wheel_; }

private:
    // A chart's caption in bold, its event details after it on the same line when they fit,
    // else wrapped on the lines below.
    struct TChartLines {
        QString Caption, Details;
        bool SameLine = true;
        double Height = 0;
    };
    const TManModel& M;
    QSizeF Size_;
    QFont Text_, Bold_, Glyphs_, WheelFont_;
    double LineHeight_ = 0;
    std::vector<TChartLines> Header_;
    std::vector<TPositionRow> Rows_;
    QString TableTitle_;
    TRectI Wheel_;
    QRectF Table_;
    int RowsPerColumn_ = 1;
    double ColumnWidth_ = 0;
    double GlyphWidth_ = 0, NameWidth_ = 0, PositionWidth_ = 0;
};

// Draws the page on every page-sized device (a printer, a PDF writer): the paper, orientation
// and margins are the device's. False when the device cannot be painted on.
bool PrintChartPage(QPagedPaintDevice& Device, const TManModel& Model);

}  // namespace orvex
