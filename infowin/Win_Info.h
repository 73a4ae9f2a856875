// The date information window "Дата": the shown chart's date and time, weekday, a nearby
// eclipse (its row only when there is one), the solar and lunar day numbers and the names of the
// cyclic calendar's year, month, day, hour and minute.
#pragma once

#include "winCtrlF4.h"

class QLabel;

class TWinInfo : public TFormCtrlF4 {
    Q_OBJECT
public:
    TWinInfo(QWidget* Owner, const TManModel& Model, const QString& IniFile = {});

    int GetNumbForm() const override { return 50; }

    QLabel* lbDate = nullptr;
    QLabel* lbDayofWeek = nullptr;
    QLabel* lbEclipse = nullptr;
    QLabel* lbSolDay = nullptr;
    QLabel* lbMoonDay = nullptr;
    QLabel* lbYear = nullptr;
    QLabel* lbMoon = nullptr;
    QLabel* lbDay = nullptr;
    QLabel* lbHour = nullptr;
    QLabel* lbMin = nullptr;

public slots:
    void SetFontSize(int Size) override;
    void RefreshData() override;

private:
    // What the texts depend on: the moment and the place of the chart shown. The engine's day
    // counts take milliseconds, so an unchanged chart is not computed again.
    struct TShownMoment {
        double JD = 0, TimeZone = 0, Latitude = 0, Longitude = 0;
        int Calendar = -1;
        bool operator==(const TShownMoment&) const = default;
    };
    void Fill();
    TShownMoment Shown_;
    void Layout();
};
