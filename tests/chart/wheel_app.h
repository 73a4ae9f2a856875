// Tests of the wheel draw with real fonts and widgets: they need one application object for
// the whole test program, created on first use (offscreen platform, set by CTest).
#pragma once

#include "../common/TestApplication.h"

#include <QApplication>

inline void EnsureWheelApp() { orvex::test::EnsureTestApplication("chart_tests"); }
