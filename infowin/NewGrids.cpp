#include "NewGrids.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "GlyphFont.h"
#include "Superman.h"
#include "Texts.h"
#include "ValueCells.h"

using Koord::TColumn;

TNewGrid::TNewGrid(QWidget* Owner, const TManModel& Model) : QWidget(Owner), Model_(Model) {
    setObjectName(QStringLiteral("Grid"));
    move(5, 0);
    setAutoFillBackground(false);
}

QFont TNewGrid::TextFont() const {
    QFont f(Model_.FontName);
    f.setPointSize(FontSize_);
    return f;
}

QFont TNewGrid::GlyphFont() const { return GlyphFont::Font(FontSize_); }

QFont TNewGrid::MarkFont() const {
    QFont f = GlyphFont();
    f.setPixelSize(std::max(1, int(QFontMetrics(f).height() * 0.6)));
    return f;
}

void TNewGrid::SetKind(int Kind) {
    Kind_ = Kind;
    Columns_ = Koord::Columns(Kind_, Flags_);
    FillValues();
    LayoutGrid();
}

void TNewGrid::SetColumns(int Flags) {
    if (Flags == Flags_) return;
    Flags_ = Flags;
    Columns_ = Koord::Columns(Kind_, Flags_);
    LayoutGrid();
}

void TNewGrid::SetChart(int Row) {
    Chart_ = Row;
    FillValues();
    LayoutGrid();
}

void TNewGrid::SetFontSize(int Size) {
    FontSize_ = Size;
    LayoutGrid();
}

void TNewGrid::FillValues() {
    const int rows = Koord::RowCount(Model_, Kind_, Chart_);
    Names_.clear();
    Marks_.clear();
    // Names are the glyphs of the first chart's objects (the same in every chart); stars are
    // those of the chart shown.
    const TChartRec* first = Model_.Chart(1);
    const TChartRec* shown = Model_.Chart(Chart_);
    for (int r = 0; r < rows; ++r) {
        const int code = Koord::RowObjectCode(Kind_, r);
        if (Kind_ == Koord::Stars) {
            Names_ << (shown ? shown->Stars[size_t(r)].Name : QString());
            continue;
        }
        const TChartObject* o = first ? first->Object(code) : nullptr;
        Names_ << (o ? o->Symbol : QString());
        const TChartObject* m = shown ? shown->Object(code) : nullptr;
        Marks_ << (m ? QString(QLatin1Char(m->Motion)) : QString());
    }
    update();
}

void TNewGrid::LayoutGrid() {
    const QFontMetrics text(TextFont());
    const QFontMetrics glyph(GlyphFont());
    int w0 = 0;
    const QFontMetrics& nameFont = Kind_ == Koord::Stars ? text : glyph;
    for (const QString& n : Names_) w0 = std::max(w0, nameFont.horizontalAdvance(GlyphFont::ToUnicode(n)));
    // Texts of both fonts stand on one baseline: rows hold the higher ascent and the deeper descent.
    RowHeight_ = std::max(text.ascent(), glyph.ascent()) + std::max(text.descent(), glyph.descent()) + 2;
    // Room between columns: the minus of a negative speed hangs into it.
    const int gap = text.horizontalAdvance(QLatin1Char('-')) + 2;
    Gap_ = gap;
    Widths_ = {w0 + 2 + gap};
    const int position = glyph.horizontalAdvance(GlyphFont::ToUnicode(orvex::PositionText(325.0, true))) +
                         QFontMetrics(GlyphFont::Font(std::max(1, int(FontSize_ * 0.7))))
                             .horizontalAdvance(QStringLiteral("(Ww)")) + gap;
    for (TColumn c : Columns_) {
        int w = 0;
        switch (c) {
        case TColumn::Mark: w = std::max(w0 / 2, QFontMetrics(MarkFont()).horizontalAdvance(QLatin1Char('R')) + 4); break;
        case TColumn::Position: w = position; break;
        case TColumn::Declination:
        case TColumn::Latitude: w = text.horizontalAdvance(QStringLiteral("00°56'CW")) + gap; break;
        case TColumn::Speed:
        case TColumn::MeanSpeed: w = text.horizontalAdvance(QStringLiteral("-00°56'00\" ")) + gap; break;
        case TColumn::HouseDegree: w = text.horizontalAdvance(QStringLiteral(" 00,88° VIIII")) + gap; break;
        case TColumn::SecondThird:
        case TColumn::ThirdThird:
        case TColumn::Top:
        case TColumn::Bottom: w = Widths_.back(); break;
        }
        Widths_ << w;
    }
    int width = 0;
    for (int w : Widths_) width += w;
    resize(width, std::max(1, RowCount() * RowHeight_));
    update();
}

int TNewGrid::TextTop(const QFont& Font) const {
    const int baseline = std::max(QFontMetrics(TextFont()).ascent(), QFontMetrics(GlyphFont()).ascent());
    return 1 + baseline - QFontMetrics(Font).ascent();
}

int TNewGrid::ColumnLeft(int Column) const {
    int x = 0;
    for (int c = 0; c < Column && c < Widths_.size(); ++c) x += Widths_[c];
    return x;
}

void TNewGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintTo(p);
}

void TNewGrid::PaintTo(QPainter& p) const {
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QFont text = TextFont();
    const QFont glyph = GlyphFont();
    p.setPen(Qt::black);
    const int textTop = TextTop(text), glyphTop = TextTop(glyph);
    for (int r = 0; r < RowCount(); ++r) {
        const int top = r * RowHeight_;
        const int yText = top + textTop, yGlyph = top + glyphTop;
        const int code = Koord::RowObjectCode(Kind_, r);
        int x = 0;
        p.setFont(Kind_ == Koord::Stars ? text : glyph);
        p.drawText(x, (Kind_ == Koord::Stars ? yText : yGlyph) + QFontMetrics(p.font()).ascent(),
                   GlyphFont::ToUnicode(Names_[r]));
        x += Widths_[0];
        for (size_t c = 0; c < Columns_.size(); ++c) {
            p.setPen(Qt::black);
            switch (Columns_[c]) {
            case TColumn::Mark: {
                const QFont small = MarkFont();
                p.setFont(small);
                // A small mark in the lower half of the cell, beside the position.
                p.drawText(x, top + RowHeight_ / 2 + QFontMetrics(small).ascent(), Marks_.value(r));
                break;
            }
            case TColumn::Position:
                p.setFont(glyph);
                DrawLongitudeCell(p, Model_, x, true, true, code, Chart_, yGlyph);
                break;
            case TColumn::SecondThird:
            case TColumn::ThirdThird:
                p.setFont(glyph);
                DrawLongitudeCell(p, Model_, x, true, true, code + (Columns_[c] == TColumn::SecondThird ? 12 : 24),
                                  Chart_, yGlyph);
                break;
            case TColumn::Declination:
            case TColumn::Latitude:
                p.setFont(text);
                DrawLatitudeCell(p, Model_, x, Columns_[c] == TColumn::Declination ? 2 : 8, code, Chart_, yText);
                break;
            case TColumn::Speed:
                p.setFont(text);
                DrawSpeedCell(p, Model_, x, code, Chart_, yText);
                break;
            case TColumn::MeanSpeed:
                p.setFont(text);
                DrawSpeedValueCell(p, x, Koord::MeanSpeed(code, Model_.GetObjectValue(Chart_, code, 4)), yText);
                break;
            case TColumn::HouseDegree:
                p.setFont(text);
                DrawHouseDegreeCell(p, Model_, x, code, Chart_, yText);
                break;
            case TColumn::Top:
            case TColumn::Bottom: break;  // the houses have no values for these columns
            }
            x += Widths_[int(c) + 1];
        }
    }
}
