// The chronocrators window "Хронократоры - <year of life>": the seven rulers of the period of
// life in which an additional chart's event falls, as glyphs in one row with hints.
#pragma once

#include <array>

#include <QString>

#include "winCtrlF4.h"

class QLabel;
struct TChronoNumbers;

// The seven texts (glyph codes of the symbol font, the house as a Roman number) for the
// chronocrator numbers, left to right: psychological, event (with its mark), sign, house,
// element, month, day. An index outside its table gives an empty text.
std::array<QString, 7> ChronoTexts(const TChronoNumbers& Numbers);

class TfHronoCrator : public TFormCtrlF4 {
    Q_OBJECT
public:
    TfHronoCrator(QWidget* Owner, const TManModel& Model, const QString& IniFile = {});

    int GetNumbForm() const override { return 73; }
    // The labels, left to right.
    const std::array<QLabel*, 7>& Labels() const { return Labels_; }

public slots:
    void SetFontSize(int Size) override;
    void RefreshData() override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void Recompute();
    void Layout();

    std::array<QLabel*, 7> Labels_{};
    // The event's and the birth's moments last computed for (the solar returns are not cheap).
    std::array<double, 4> Computed_{};
};
