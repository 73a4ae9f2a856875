// The table of a coordinates window: object names in column 0, then the value columns chosen by
// the column flags. It draws the value cells itself from the chart model at paint time (through
// the chart's value cell renderers), so a changed chart needs only a repaint; the names, motion
// marks and the star rows are taken over by FillValues.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "KoordColumns.h"

class TManModel;

class TNewGrid : public QWidget {
    Q_OBJECT
public:
    TNewGrid(QWidget* Owner, const TManModel& Model);

    // Rows, columns and row names of a window kind; then FillValues and LayoutGrid.
    void SetKind(int Kind);
    // The column flags; the columns are laid out again when they change.
    void SetColumns(int Flags);
    // The chart row shown.
    void SetChart(int Row);
    // Motion marks (kinds 1 and 4) and the star rows (kind 5) of the chart shown.
    void FillValues();
    // Column widths and row height from the texts at the grid's font size; the grid's size.
    void LayoutGrid();
    void SetFontSize(int Size);

    int Kind() const { return Kind_; }
    int Flags() const { return Flags_; }
    int Chart() const { return Chart_; }
    int FontSize() const { return FontSize_; }
    int RowCount() const { return int(Names_.size()); }
    // Column 0 is the name column; the others are ValueColumns() in order.
    int ColumnCount() const { return 1 + int(Columns_.size()); }
    const std::vector<Koord::TColumn>& ValueColumns() const { return Columns_; }
    int ColumnWidth(int Column) const { return Widths_.value(Column); }
    int RowHeight() const { return RowHeight_; }
    QString RowName(int Row) const { return Names_.value(Row); }
    QString RowMark(int Row) const { return Marks_.value(Row); }
    // Left edge of a column; the blank room at the right end of each column.
    int ColumnLeft(int Column) const;
    int ColumnGap() const { return Gap_; }
    QFont TextFont() const;
    QFont GlyphFont() const;
    // The motion mark's font: the glyph font at 0.6 of its height.
    QFont MarkFont() const;
    // Where a text in that font starts below a row's top, so that texts of both fonts in a row
    // stand on one baseline.
    int TextTop(const QFont& Font) const;

    // Draws the whole table (the widget's paint; also used for pictures of it).
    void PaintTo(QPainter& Canvas) const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:

    const TManModel& Model_;
    int Kind_ = -1;
    int Chart_ = 1;
    int Flags_ = 1;
    int FontSize_ = 8;
    std::vector<Koord::TColumn> Columns_;
    QStringList Names_;
    QStringList Marks_;
    QList<int> Widths_;
    int RowHeight_ = 0;
    int Gap_ = 0;
};
