// The entry of the window library.
#include "WindowModule.h"

#include "WindowProgram.h"

extern "C" __attribute__((visibility("default"))) const orvex::TProgramModule* orvex_program_module() {
    static const orvex::TProgramModule module{ORVEX_VERSION, &orvex::RunWindowProgram, nullptr};
    return &module;
}
