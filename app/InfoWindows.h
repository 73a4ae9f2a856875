// The information windows as the main window knows them: factories by number, registered before
// the main window is created, that make each window and plug it into the main window's refresh
// protocol (chartsRefreshed, activeChartChanged) and chart chooser.
#pragma once

namespace orvex {

void RegisterInfoWindows();

}  // namespace orvex
