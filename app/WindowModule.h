// The parts of the program that paint are libraries of their own, loaded only when they are
// needed, so that the headless commands start without the graphical libraries under them:
// liborvex_window.so holds the window program (main window, dialogs, information windows,
// printing) and liborvex_picture.so the chart command's pictures, which need painting but no
// widgets.
#pragma once

#include <QString>

#include "CommandChart.h"

namespace orvex {

// What a library offers; each fills in its own part and leaves the other null.
struct TProgramModule {
    const char* Version;  // the program version it was built with; it must match the program's
    int (*RunWindow)(int argc, char** argv, bool QuitAfterFirstPaint);
    TChartPictureDrawer DrawChartPictures;
};

// The libraries' file names (found in the program's library folder) and their one entry.
inline constexpr char kWindowModuleFile[] = "liborvex_window.so";
inline constexpr char kPictureModuleFile[] = "liborvex_picture.so";
inline constexpr char kModuleEntry[] = "orvex_program_module";
using TProgramModuleEntry = const TProgramModule* (*)();

// Loads a library once. Null with a Russian message in Error when it is missing, cannot be
// loaded or belongs to another version of the program.
const TProgramModule* LoadProgramModule(const char* File, QString& Error);

}  // namespace orvex
