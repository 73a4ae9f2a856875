// Aspect line widths: on screen, in print, and whether print uses the fixed width.
#pragma once

#include "Superman.h"
#include "dlgTempl.h"

class QLabel;
class QRadioButton;
class QSpinBox;

class TdlgWidthAspect : public TTempleDlg {
    Q_OBJECT
public:
    static constexpr int MinWidth = int(SettingsKeys::RangeOf(SettingsKeys::LineWidthScreen).Min);
    static constexpr int MaxWidth = int(SettingsKeys::RangeOf(SettingsKeys::LineWidthScreen).Max);

    explicit TdlgWidthAspect(QWidget* Parent = nullptr);

    void Preset(const TLineWidths& Widths);
    TLineWidths Values() const;

    QSpinBox* seMonitor = nullptr;
    QLabel* lbPrint = nullptr;
    QSpinBox* sePrint = nullptr;
    QRadioButton* rbProportional = nullptr;
    QRadioButton* rbFixed = nullptr;

private:
    // The print width applies only to the fixed width.
    void UpdatePrintEnabled();
};
