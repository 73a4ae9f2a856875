// The application object a benchmark of widgets needs: one per process, on the offscreen
// platform unless another one is set, so that no display is needed.
#pragma once

#include <QApplication>

inline void EnsureBenchApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orvex_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
