// The one application object of a test program that shows widgets: created on first use, on the
// offscreen platform unless another one is set (CTest sets it), and kept until the process ends.
#pragma once

#include <QApplication>

namespace orvex::test {

// Name is the program's name as Qt sees it; a string literal, as the object keeps it.
inline void EnsureTestApplication(const char* Name) {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(Name), nullptr};
    new QApplication(argc, argv);
}

}  // namespace orvex::test
