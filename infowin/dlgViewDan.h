// "Вид отображаемых данных": which value columns a coordinates window shows. Works on a copy of
// the flags; Flags() gives the choice after OK.
#pragma once

#include <QDialog>

class QCheckBox;

class TViewDanDlg : public QDialog {
    Q_OBJECT
public:
    TViewDanDlg(int Kind, int Flags, QWidget* Parent = nullptr);
    // 1 + 2 declination + 8 latitude + 4 speed + 16 house degree, as checked.
    int Flags() const;

    QCheckBox* cbLongitude = nullptr;
    QCheckBox* cbDeclination = nullptr;
    QCheckBox* cbLatitude = nullptr;
    QCheckBox* cbSpeed = nullptr;
    QCheckBox* cbHouseDegree = nullptr;
};
