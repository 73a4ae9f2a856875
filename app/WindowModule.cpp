// The entry of the window library: the window program and the picture options.
#include "WindowModule.h"

#include "CommandChartPicture.h"
#include "WindowProgram.h"

extern "C" __attribute__((visibility("default"))) const orvex::TWindowModule* orvex_window_module() {
    static const orvex::TWindowModule module{ORVEX_VERSION, &orvex::RunWindowProgram, &orvex::RunChartPictures};
    return &module;
}
