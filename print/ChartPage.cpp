/*
 * Lays out and draws the printed chart page in screen pixels. The constructor turns point sizes
 * into pixel fonts, builds one header entry per visible chart (caption and event details), gathers
 * the active chart's position rows, and splits the page between wheel and table, landscape or
 * portrait. Draw then paints the header, the wheel through DrawWheelCopy, and the table columns at
 * the rectangles the constructor stored. PrintChartPage scales the painter from screen to device
 * pixels and builds the page at the scaled-down size, so layout and drawing share one unit.
 */
#include "ChartPage.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "GlyphFont.h"
#include "ShortText.h"
#include "Texts.h"
#include "ValueCells.h"
#include "WheelPicture.h"

namespace orvex {

namespace {

// Degrees and whole minutes of |v| with the hemisphere's letters: "55°45' с.ш.".
QString CoordinateText(double v, const char* positive, const char* negative) {
    // Whole minutes are rounded before the split, so a value just under a full degree carries over
    // instead of printing 60 minutes: 55.7499 gives 3344.99, then 3345, then 55°45'. The sign only
    // picks the hemisphere's letters.
    const long long minutes = std::llround(std::fabs(v) * 60.0);
    return QStringLiteral("%1°%2' %3")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(v < 0 ? negative : positive));
}

// "+04:00", "-03:30": the zone as a signed offset from Universal Time.
QString ZoneText(double hours) {
    // Rounding to minutes first keeps the minutes below 60: 3.5 gives 210 minutes and "+03:30",
    // and -0.25 gives "-00:15".
    const long long minutes = std::llround(std::fabs(hours) * 60.0);
    return QStringLiteral("%1%2:%3")
        .arg(hours < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Points become pixels at the screen's resolution: 10 points at 96 dpi is 13.33, drawn at 13 px,
// and never below 1. Pixel sizes keep text measured the same whatever device the painter's scale
// maps the page to.
QFont PixelFont(QFont f, double points) {
    f.setPixelSize(std::max(1, int(std::lround(points * ScreenDpi() / 72.0))));
    return f;
}

// Height of a text wrapped to the width.
double WrappedHeight(const QFont& font, double width, const QString& text) {
    // The huge height only leaves room, so that the bounding rectangle reports the full wrapped
    // height.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

}  // namespace

// Without a primary screen, or when it reports no resolution, 96 is used.
double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0.0;
    return dpi > 0 ? dpi : 96.0;
}

// A fixed width of 2 printer pixels at 600 dpi with a 96 dpi screen gives 0.32 screen pixels,
// which the page's scale of 6.25 turns back into 2 device pixels. A device reporting no resolution
// falls back to the screen width.
double PageAspectWidth(const TLineWidths& Widths, double DeviceDpi, double ScreenDpi) {
    if (Widths.WFlPrin && DeviceDpi > 0) return Widths.WPrin * ScreenDpi / DeviceDpi;
    return Widths.WMon;
}

// Empty when chart Row has no record. Calendar 1 is the old style. A HousesMode other than 2 adds
// a note that houses are not shown, and a blank place name is left out together with its space.
QString ChartEventDetails(const TManModel& Model, int Row) {
    const TChartRec* c = Model.Chart(Row);
    if (!c) return {};
    const QString place = ShortTextString(c->Place.Name).trimmed();
    QString houses = HouseSystemName(c->HouseSystem);
    if (c->HousesMode != 2) houses += QStringLiteral(" (дома не показаны)");
    QStringList parts;
    parts << (c->Moment.Calendar == 1 ? QStringLiteral("старый стиль") : QStringLiteral("новый стиль"));
    parts << QStringLiteral("зона ") + ZoneText(c->Place.TimeZone);
    parts << (place.isEmpty() ? QString() : place + QStringLiteral(" ")) +
                 CoordinateText(c->Place.Latitude, "с.ш.", "ю.ш.") + QStringLiteral(", ") +
                 CoordinateText(c->Place.Longitude, "в.д.", "з.д.");
    parts << QStringLiteral("дома: ") + houses;
    return parts.join(QStringLiteral("; "));
}

// Returns no rows when chart Row has no record. Cusp labels go in as they are, unlike the other
// glyphs, which are converted to Unicode.
std::vector<TPositionRow> PositionRows(const TManModel& Model, int Row) {
    std::vector<TPositionRow> rows;
    const TChartRec* c = Model.Chart(Row);
    if (!c) return rows;
    const auto add = [&](const TChartObject& o, const QString& glyph) {
        TPositionRow r;
        r.Glyph = glyph;
        r.Name = Model.ObjectName(o.Id);
        r.Position = GlyphFont::ToUnicode(LongitudeCellText(o.Longitude));
        // Only the motion letters R and S, and only with a non-negative longitude, reach the
        // table's last cell.
        if (o.Longitude >= 0 && (o.Motion == 'R' || o.Motion == 'S')) r.Motion = QString(QChar(o.Motion));
        rows.push_back(r);
    };
    const auto heading = [&](const char* text) {
        TPositionRow r;
        r.Heading = true;
        r.Name = QString::fromUtf8(text);
        rows.push_back(r);
    };
    heading("Планеты и точки");
    for (const TChartObject& o : c->Objects)
        if (o.Visible) add(o, GlyphFont::ToUnicode(o.Symbol));
    if (c->HousesMode == 2) {
        heading("Дома");
        for (const TChartObject& o : c->Cusps) add(o, o.Symbol);
    }
    // Lots appear only for chart 1, and their heading is added before the first visible lot, so no
    // empty section is made.
    if (Row == 1) {
        bool any = false;
        for (const TLotDef& lot : Model.Lots) {
            if (!lot.Visible) continue;
            if (!any) heading("Жребии");
            any = true;
            add(lot, GlyphFont::ToUnicode(lot.Symbol));
        }
    }
    return rows;
}

TChartPage::TChartPage(const TManModel& Model, QSizeF Size) : M(Model), Size_(Size) {
    QFont text;
    text.setFamily(M.FontName);
    // The text is 2 points below FontSize but never under 6; the bold captions keep the full size.
    Text_ = PixelFont(text, std::max(6, M.FontSize - 2));
    Bold_ = PixelFont(text, M.FontSize);
    Bold_.setBold(true);
    Glyphs_ = PixelFont(GlyphFont::Font(M.FontSize - 2), std::max(6, M.FontSize - 2));
    WheelFont_ = PixelFont(GlyphFont::Font(M.AstroFontSize), M.AstroFontSize);
    const QFontMetricsF fm(Text_), gm(Glyphs_), bm(Bold_);
    LineHeight_ = std::ceil(std::max({fm.height(), gm.height()}) * 1.15);

    const double W = Size.width(), H = Size.height();
    // Falls back to chart 1 when the active chart has no record.
    const int active = M.Chart(M.ActiveChart()) ? M.ActiveChart() : 1;
    double headerHeight = 0;
    const double separator = fm.horizontalAdvance(QStringLiteral("   "));
    for (int k = 1; k <= M.VisibleChartCount(); ++k) {
        TChartLines l;
        l.Caption = QStringLiteral("%1. %2").arg(k).arg(M.ChartCaption(k).simplified());
        l.Details = ChartEventDetails(M, k);
        // The caption, a three-space gap and the details on one line when they fit the width.
        // Otherwise the details are wrapped under the caption, at least one line tall.
        l.SameLine = bm.horizontalAdvance(l.Caption) + separator + fm.horizontalAdvance(l.Details) <= W;
        l.Height = l.SameLine ? LineHeight_ : LineHeight_ + std::max(LineHeight_, WrappedHeight(Text_, W, l.Details));
        headerHeight += l.Height;
        Header_.push_back(l);
    }

    Rows_ = PositionRows(M, active);
    TableTitle_ = QStringLiteral("Положения: %1. %2").arg(active).arg(M.ChartTitle(active));
    for (const TPositionRow& r : Rows_) {
        if (r.Heading) continue;
        // The wider of the two fonts is taken, because Draw shows cusp labels in the text font and
        // glyphs in the glyph font.
        GlyphWidth_ = std::max(GlyphWidth_, std::max(gm.horizontalAdvance(r.Glyph), fm.horizontalAdvance(r.Glyph)));
        NameWidth_ = std::max(NameWidth_, fm.horizontalAdvance(r.Name));
        PositionWidth_ = std::max(PositionWidth_, gm.horizontalAdvance(r.Position));
    }
    // Long object names are cut, so that the table fits in more columns beside a larger wheel.
    NameWidth_ = std::min(NameWidth_, fm.horizontalAdvance(QStringLiteral("Асцендент (I дом)")));
    const double pad = fm.horizontalAdvance(QStringLiteral("  "));
    GlyphWidth_ += pad;
    NameWidth_ += pad;
    // The width of "R" leaves room for the motion letter, and the two pads make the gap between
    // columns.
    ColumnWidth_ = GlyphWidth_ + NameWidth_ + PositionWidth_ + fm.horizontalAdvance(QStringLiteral("R")) + 2 * pad;
    const int n = int(Rows_.size());
    const double gap = LineHeight_;

    int side = 0;
    if (W > H) {
        // Landscape: the wheel on the left under the header, the table in columns on the right.
        const double avail = std::max(2 * LineHeight_, H - headerHeight - gap);
        // One line is kept for the table's title. With H 700, a header of 60 and a gap of 20,
        // avail is 620, which holds 31 lines, so 30 rows a column; 45 rows then need 2 columns.
        RowsPerColumn_ = std::max(1, int(avail / LineHeight_) - 1);  // under the table's title
        const int columns = (n + RowsPerColumn_ - 1) / RowsPerColumn_;
        const double tableWidth = columns * ColumnWidth_;
        // The wheel's side is the smaller of the free height and the width left of the table, and
        // not below 0.
        side = int(std::max(0.0, std::min(avail, W - tableWidth - gap)));
        Table_ = QRectF(W - tableWidth, headerHeight + gap, tableWidth, (RowsPerColumn_ + 1) * LineHeight_);
        Wheel_ = {0, int(headerHeight + gap), side, int(headerHeight + gap) + side};
    } else {
        // Portrait: the header, the wheel across the width, the table in columns beneath.
        const int columns = std::max(1, int(W / ColumnWidth_));
        // The rows are shared evenly among the columns: 45 rows in 3 columns give 15 a column. The
        // wheel square then takes the height left over and is centred.
        RowsPerColumn_ = (n + columns - 1) / columns;
        const double tableHeight = (RowsPerColumn_ + 1) * LineHeight_;  // with the table's title
        side = int(std::max(0.0, std::min(W, H - headerHeight - tableHeight - 2 * gap)));
        const int left = int((W - side) / 2);
        const int top = int(headerHeight + gap);
        Wheel_ = {left, top, left + side, top + side};
        Table_ = QRectF(0, top + side + gap, W, tableHeight);
    }
}

void TChartPage::Draw(QPainter& p, double AspectWidth) const {
    p.save();
    const double W = Size_.width();
    double y = 0;
    p.setPen(Qt::black);
    const double separator = QFontMetricsF(Text_).horizontalAdvance(QStringLiteral("   "));
    for (const TChartLines& l : Header_) {
        p.setFont(Bold_);
        p.drawText(QRectF(0, y, W, LineHeight_), Qt::AlignLeft | Qt::AlignVCenter, l.Caption);
        p.setFont(Text_);
        if (l.SameLine) {
            const double x = QFontMetricsF(Bold_).horizontalAdvance(l.Caption) + separator;
            p.drawText(QRectF(x, y, W - x, LineHeight_), Qt::AlignLeft | Qt::AlignVCenter, l.Details);
        } else {
            // These heights and positions repeat the constructor's measurements, so the header
            // ends where the wheel's rectangle begins.
            p.drawText(QRectF(0, y + LineHeight_, W, l.Height - LineHeight_), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       l.Details);
        }
        y += l.Height;
    }

    DrawWheelCopy(M, p, Wheel_, WheelFont_, AspectWidth);

    // The pen is set again so the table does not depend on the pen the wheel left.
    p.setPen(Qt::black);
    p.setFont(Bold_);
    p.drawText(QRectF(Table_.left(), Table_.top(), Table_.width(), LineHeight_), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(Bold_).elidedText(TableTitle_, Qt::ElideRight, Table_.width()));
    for (int i = 0; i < int(Rows_.size()); ++i) {
        const TPositionRow& r = Rows_[i];
        const double x = Table_.left() + (i / RowsPerColumn_) * ColumnWidth_;
        const double top = Table_.top() + (i % RowsPerColumn_ + 1) * LineHeight_;
        const auto cell = [&](double left, double width, const QFont& f, const QString& text) {
            p.setFont(f);
            p.drawText(QRectF(left, top, width, LineHeight_), Qt::AlignLeft | Qt::AlignVCenter, text);
        };
        if (r.Heading) {
            cell(x, ColumnWidth_, Bold_, QFontMetricsF(Bold_).elidedText(r.Name, Qt::ElideRight, ColumnWidth_));
            continue;
        }
        // Cusp labels are letters and digits: the text font; glyphs: the glyph font.
        const bool letters = !r.Glyph.isEmpty() && r.Glyph.front().unicode() < 0x80;
        cell(x, GlyphWidth_, letters ? Text_ : Glyphs_, r.Glyph);
        // The pad added in the constructor is taken off again, so an elided name still leaves a
        // gap before the position.
        cell(x + GlyphWidth_, NameWidth_, Text_, QFontMetricsF(Text_).elidedText(r.Name, Qt::ElideRight, NameWidth_ - QFontMetricsF(Text_).horizontalAdvance(QStringLiteral("  "))));
        cell(x + GlyphWidth_ + NameWidth_, PositionWidth_, Glyphs_, r.Position);
        cell(x + GlyphWidth_ + NameWidth_ + PositionWidth_, ColumnWidth_, Text_, r.Motion);
    }
    p.restore();
}

bool PrintChartPage(QPagedPaintDevice& Device, const TManModel& Model) {
    QPainter p;
    if (!p.begin(&Device)) return false;
    const double deviceDpi = Device.logicalDpiX();
    const double screenDpi = ScreenDpi();
    // A 600 dpi device with a 96 dpi screen gives a scale of 6.25; a paint rectangle 4800 device
    // pixels wide becomes a page of 768 screen pixels.
    const double scale = deviceDpi > 0 ? deviceDpi / screenDpi : 1.0;
    const QRect paint = Device.pageLayout().paintRectPixels(Device.logicalDpiX());
    p.scale(scale, scale);
    const TChartPage page(Model, QSizeF(paint.width() / scale, paint.height() / scale));
    page.Draw(p, PageAspectWidth(Model.LineWidths, deviceDpi, screenDpi));
    return p.end();
}

}  // namespace orvex
