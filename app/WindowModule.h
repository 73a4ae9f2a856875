// The window part of the program (main window, dialogs, information windows, printing and the
// picture options of the chart command) is a library of its own, loaded only when it is needed,
// so that the headless commands start without the graphical libraries under it.
#pragma once

#include <QString>

#include "CommandChart.h"

namespace orvex {

struct TWindowModule {
    const char* Version;  // the program version it was built with; it must match the program's
    int (*RunWindow)(int argc, char** argv, bool QuitAfterFirstPaint);
    TChartPictureRunner RunChartPictures;
};

// The library's file name (found in the program's library folder) and its one entry.
inline constexpr char kWindowModuleFile[] = "liborvex_window.so";
inline constexpr char kWindowModuleEntry[] = "orvex_window_module";
using TWindowModuleEntry = const TWindowModule* (*)();

// Loads the library once. Null with a Russian message in Error when it is missing, cannot be
// loaded or belongs to another version of the program.
const TWindowModule* LoadWindowModule(QString& Error);

}  // namespace orvex
