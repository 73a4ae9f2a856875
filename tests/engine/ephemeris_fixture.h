// Test support: the ephemeris path of the build's data directory, set before each test and
// set again afterwards so that a test that points Swiss Ephemeris elsewhere leaves no trace.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

inline std::string DataDir() {
    const char* dir = std::getenv("ORVEX_DATA_DIR");
    return dir && *dir ? std::string(dir) : std::string("/usr/share/libswe/ephe");
}

inline void UseDataDirEphemeris() { swe_set_ephe_path(const_cast<char*>(DataDir().c_str())); }

class EphemerisTest : public ::testing::Test {
protected:
    void SetUp() override { UseDataDirEphemeris(); }
    void TearDown() override { UseDataDirEphemeris(); }
};
