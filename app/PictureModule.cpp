// The entry of the picture library.
#include "CommandChartPicture.h"
#include "WindowModule.h"

extern "C" __attribute__((visibility("default"))) const orvex::TProgramModule* orvex_program_module() {
    static const orvex::TProgramModule module{ORVEX_VERSION, nullptr, &orvex::DrawChartPictures};
    return &module;
}
