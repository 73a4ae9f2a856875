// The main window and the wheel: the commands behind the chart popup menu.
#include "Orvex3Unit.h"

#include "SupermanWidget.h"

void TForm1::ConnectWheel() {
    connect(Man, &TMan::showDataRequested, this, &TForm1::SetActiveChart);
    connect(Man, &TMan::deleteChartRequested, this, [this](int K) {
        DeleteChart(K);
        RefreshAll();
    });
    // Switching the lunar-station ring off returns to the view the wheel was aligned with.
    connect(Man, &TMan::alignedToAscendant, this, [this](int Flags) { SavedViewFlags = Flags; });
}
