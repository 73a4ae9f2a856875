#include "WindowProgram.h"

#include <cstdio>

#include <QApplication>
#include <QDir>

#include "InfoWindows.h"
#include "Orvex3Unit.h"
#include "ProgramIcon.h"
#include "Registry.h"
#include "Zastavka.h"

namespace orvex {

bool DisplayAvailable() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A platform without a display server of its own (offscreen, vnc, ...) was chosen on purpose.
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
        !platform.startsWith(QLatin1String("wayland")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

const char* NoDisplayText() {
    return "Окно программы открыть нельзя: нет графического дисплея (DISPLAY и WAYLAND_DISPLAY не "
           "заданы). Без окна работают команды orvex chart и orvex place (справка: orvex --help).";
}

int RunWindowProgram(int argc, char** argv, bool QuitAfterFirstPaint) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "%s\n", NoDisplayText());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Орвекс 5 - Астрологическая программа"));
    QApplication::setWindowIcon(ProgramIcon());

    // The splash is painted before anything else is done.
    QString picture;
    if (const auto key = TryOpenInstallKey(KeyData))
        picture = QDir(key->ReadString(QStringLiteral("NameDirectory"))).filePath(QStringLiteral("astrologer.JPG"));
    auto* splash = new TfZastavka(picture);
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    RegisterInfoWindows();
    TForm1 form;
    form.FormCreate_();
    if (QuitAfterFirstPaint)
        QObject::connect(&form, &TForm1::wheelPainted, &app, [] { QCoreApplication::exit(0); },
                         Qt::QueuedConnection);
    form.show();
    splash->close();
    delete splash;
    return app.exec();
}

}  // namespace orvex
