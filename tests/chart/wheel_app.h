// Tests of the wheel draw with real fonts and widgets: they need one application object for
// the whole test program, created on first use (offscreen platform, set by CTest).
#pragma once

#include <QApplication>

inline void EnsureWheelApp() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "chart_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
}
