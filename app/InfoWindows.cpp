#include "InfoWindows.h"

#include "Orvex3Unit.h"
#include "Hronokrator.h"
#include "SupermanWidget.h"
#include "Win_Info.h"
#include "winKoordOtherPl.h"

namespace orvex {

namespace {

// Connects a new window to the main window and shows the chart the main window shows.
QWidget* Attach(TForm1& Main, TFormCtrlF4* Window) {
    QObject::connect(&Main, &TForm1::chartsRefreshed, Window, &TFormCtrlF4::RefreshData);
    QObject::connect(&Main, &TForm1::activeChartChanged, Window, &TFormCtrlF4::SetChartIndex);
    QObject::connect(Window, &TFormCtrlF4::chooseChartRequested, &Main, &TForm1::mnShowDataClick);
    Window->SetChartIndex(Main.ActiveChart);
    return Window;
}

}  // namespace

void RegisterInfoWindows() {
    for (int kind : {1, 2, 4, 5})
        TForm1::RegisterInfoWindow(kind, [](TForm1& Main, int Number) -> QWidget* {
            return Attach(Main, new TwinKoord(&Main, Main.Man->Model(), Number));
        });
    TForm1::RegisterInfoWindow(50, [](TForm1& Main, int) -> QWidget* {
        return Attach(Main, new TWinInfo(&Main, Main.Man->Model()));
    });
    TForm1::RegisterInfoWindow(73, [](TForm1& Main, int) -> QWidget* {
        return Attach(Main, new TfHronoCrator(&Main, Main.Man->Model()));
    });
}

}  // namespace orvex
