// A program library as a build of another version would leave it: the loader must refuse it.
#include "WindowModule.h"

extern "C" __attribute__((visibility("default"))) const orvex::TProgramModule* orvex_program_module() {
    static const orvex::TProgramModule module{"0.0.1", nullptr, nullptr};
    return &module;
}
