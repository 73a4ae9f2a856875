/*
 * Puts a TNewGrid into a tool window. The grid holds the kind, chart, column flags and font size,
 * and the window's getters read them back from it. The column flags are read from the settings
 * file at setup and written back on close. A change to the columns or the font size while the
 * window is shown resizes the window to fit the grid, and a star table that outgrows the window
 * enlarges it.
 */
#include "winKoordOtherPl.h"

#include <QAction>
#include <QPainter>

#include <algorithm>

#include "IniFile.h"
#include "NewGrids.h"
#include "Superman.h"
#include "dlgViewDan.h"

TwinKoord::TwinKoord(QWidget* Owner, const TManModel& Model, int Kind, const QString& IniFile)
    : TFormCtrlF4(Owner, Model, IniFile) {
    Grid_ = new TNewGrid(this, Model);
    SetupKind(Kind);
}

void TwinKoord::SetupKind(int Kind) {
    // The kind sets the rows first, so the caption and the columns below apply to the right table.
    Grid_->SetKind(Kind);
    UpdateCaption();
    // InsertMenuItem places this item at the top of the context menu.
    QAction* columns = InsertMenuItem(QStringLiteral("&Вид отображаемых данных"));
    columns->setObjectName(QStringLiteral("mnViewDan"));
    connect(columns, &QAction::triggered, this, &TwinKoord::ShowColumnDialog);
    {
        // The block ends this reader before LoadPlacement opens the same file.
        const orvex::IniFile ini(IniPath());
        Grid_->SetColumns(InfoPlacement::ReadColumns(ini, Kind));
    }
    UpdateCaption();
    // The window is not yet visible here, so the font size applied by LoadPlacement does not refit
    // the window, and the stored size stays.
    LoadPlacement();
    setObjectName(QStringLiteral("win%1").arg(Kind));
}

int TwinKoord::GetNumbForm() const { return Grid_->Kind(); }
int TwinKoord::GetFontSize() const { return Grid_->FontSize(); }
int TwinKoord::GetChartIndex() const { return Grid_->Chart(); }

void TwinKoord::SetChartIndex(int Index) {
    Grid_->SetChart(Index);
    // The base field is set too, so code reading ChartIndex_ sees the same row as the grid.
    ChartIndex_ = Index;
    UpdateCaption();
    TFormCtrlF4::RefreshData();
}

void TwinKoord::SetFontSize(int Size) {
    TFormCtrlF4::SetFontSize(Size);
    Grid_->SetFontSize(Size);
    // Changed by the user once the window is on screen: show the whole table.
    if (isVisible()) FitToGrid();
}

void TwinKoord::RefreshData() {
    Grid_->FillValues();
    UpdateCaption();
    // Only the star table has rows that depend on the chart, so only it is laid out again here.
    if (Grid_->Kind() == Koord::Stars) {
        Grid_->LayoutGrid();
        // More stars or longer names than the window holds: it grows so that none is cut off.
        const QRect g = Grid_->geometry();
        // A grid ending at row 250 in a window 200 high makes the window 253 high; the window only
        // grows.
        if (isVisible() && (g.bottom() >= height() || g.right() >= width()))
            resize(std::max(width(), g.right() + 6), std::max(height(), g.bottom() + 3));
    }
    TFormCtrlF4::RefreshData();
}

void TwinKoord::SetColumnFlags(int Flags) {
    Grid_->SetColumns(Flags);
    UpdateCaption();
    if (isVisible()) FitToGrid();
}

void TwinKoord::ShowColumnDialog() {
    TViewDanDlg dlg(Grid_->Kind(), Grid_->Flags(), this);
    if (dlg.exec() == QDialog::Accepted) SetColumnFlags(dlg.Flags());
}

void TwinKoord::UpdateCaption() { setWindowTitle(Koord::Caption(Model(), Grid_->Kind(), Grid_->Flags(), Grid_->Chart())); }

// 6 pixels of room to the right of the grid and 3 below it.
void TwinKoord::FitToGrid() { resize(Grid_->geometry().right() + 6, Grid_->geometry().bottom() + 3); }

void TwinKoord::SaveOwnSettings() {
    orvex::IniFile ini(IniPath());
    InfoPlacement::WriteColumns(ini, Grid_->Kind(), Grid_->Flags());
}

void TwinKoord::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The button colour fills the area around the grid.
    p.fillRect(rect(), palette().color(QPalette::Button));
}
