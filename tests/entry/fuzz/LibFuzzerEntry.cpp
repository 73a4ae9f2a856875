// libFuzzer's entry for one target, chosen at compile time with -DORVEX_FUZZ_TARGET=<name>.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return orvex::fuzz::ORVEX_FUZZ_TARGET(data, size);
}
