// A coordinates window: the table of one group of objects of the chart shown (planets, house
// cusps, other objects or the chart's fixed stars), its caption naming the columns, and the
// column dialog in the context menu. The columns are kept in the settings file per kind.
#pragma once

#include "winCtrlF4.h"

class TNewGrid;

class TwinKoord : public TFormCtrlF4 {
    Q_OBJECT
public:
    // A window of kind 1, 2, 4 or 5, set up (rows, columns, caption, placement) and named
    // "win" + kind; the caller shows it.
    TwinKoord(QWidget* Owner, const TManModel& Model, int Kind, const QString& IniFile = {});

    int GetNumbForm() const override;
    int GetFontSize() const override;
    int GetChartIndex() const override;
    TNewGrid* Grid() const { return Grid_; }
    // The column flags; the caption and the window's size follow.
    void SetColumnFlags(int Flags);
    // Opens the column dialog; OK applies its flags.
    void ShowColumnDialog();

public slots:
    void SetChartIndex(int Index) override;
    void SetFontSize(int Size) override;
    void RefreshData() override;

protected:
    void SaveOwnSettings() override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void SetupKind(int Kind);
    void UpdateCaption();
    // The window as large as the table (after the user changed columns or font size).
    void FitToGrid();

    TNewGrid* Grid_ = nullptr;
};
