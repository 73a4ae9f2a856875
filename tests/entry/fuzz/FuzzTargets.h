// Fuzz targets of the place database parser and the ini reader. Each takes one input and
// aborts when a property of the parser does not hold; a crash, hang or runaway memory is found
// by the fuzzer itself. Run by libFuzzer (clang) and replayed over the seeds by the tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvex::fuzz {

int CityDbm(const uint8_t* data, size_t size);
int Ini(const uint8_t* data, size_t size);

}  // namespace orvex::fuzz
