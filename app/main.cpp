// The program's entry: dispatches to a headless command or starts the window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QTextStream>

#include "Commands.h"
#include "WindowModule.h"
#include "sferon.h"

namespace {

int PrintHelp() {
    QString text;
    QTextStream out(&text);
    out << "Orvex " ORVEX_VERSION " - астрологическая программа\n\n"
        << "Запуск:\n"
        << "  orvex                    открыть окно программы\n"
        << "  orvex КОМАНДА [ПАРАМЕТРЫ] выполнить команду без окна\n"
        << "  orvex --help             эта справка\n"
        << "  orvex --version          версия программы и библиотеки\n"
        << "  orvex --quit-after-paint открыть окно и закрыть его после первой отрисовки круга\n\n"
        << "Команды:\n";
    for (const auto& c : orvex::HeadlessCommands())
        out << "  " << QString::fromUtf8(c.name).leftJustified(24) << ' ' << QString::fromUtf8(c.summary) << '\n';
    out << "\nКаждая команда принимает --help.\n";
    out.flush();
    return orvex::PrintOut(text.toUtf8()) ? 0 : orvex::Fail(orvex::OutputFailedText(), 2);
}

int PrintVersion() {
    // A call into the library proves that it was bound at load time.
    TMomentRec m{};
    m.Year = 2000; m.Month = 1; m.Day = 1; m.Time = 12.0; m.Calendar = 0;
    const double jd = julday(m);
    const QString text = QString::asprintf("Orvex %s\nsferon: julday(2000-01-01 12:00) = %.1f\n",
                                           ORVEX_VERSION, jd) +
                         QStringLiteral("База городов: часовые пояса IANA tzdata %1\n")
                             .arg(QString::fromLatin1(ORVEX_TZDATA_RELEASE));
    if (!orvex::PrintOut(text.toUtf8())) return orvex::Fail(orvex::OutputFailedText(), 2);
    return jd == 2451545.0 ? 0 : 1;
}

// Headless commands speak to the user in Russian, one message per failure; what Qt and the
// libraries under it say in English on the way (an image writer's "libpng error: Write Error"
// before the command's own message) is left out. The program's own messages are Russian and
// pass, as does a fatal error, which ends the program.
void QuietQtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    const bool own = std::any_of(Message.begin(), Message.end(),
                                 [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    if (own || Type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", Message.toUtf8().constData());
        std::fflush(stderr);
    }
    if (Type == QtFatalMsg) std::abort();
}

// The window program, from the window library.
int RunWindow(int argc, char** argv, bool QuitAfterFirstPaint) {
    QString error;
    const orvex::TProgramModule* module = orvex::LoadProgramModule(orvex::kWindowModuleFile, error);
    if (!module || !module->RunWindow) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    return module->RunWindow(argc, argv, QuitAfterFirstPaint);
}

// The chart command's pictures, drawn by the picture library.
bool DrawChartPictures(const TManModel& Model, const orvex::TPictureArgs& Pictures, QString& Error) {
    const orvex::TProgramModule* module = orvex::LoadProgramModule(orvex::kPictureModuleFile, Error);
    return module && module->DrawChartPictures && module->DrawChartPictures(Model, Pictures, Error);
}

}  // namespace

int main(int argc, char** argv) {
    orvex::SetChartPictureDrawer(&DrawChartPictures);
    if (argc >= 2) {
        const QString first = QString::fromLocal8Bit(argv[1]);
        if (first == "--help" || first == "-h") return PrintHelp();
        if (first == "--version") return PrintVersion();
        if (first == "--quit-after-paint") return RunWindow(argc, argv, true);
        for (const auto& c : orvex::HeadlessCommands()) {
            if (first == QLatin1String(c.name)) {
                // A file or folder name is taken as written; bytes that are not UTF-8 would be
                // read as another name, so such an argument is refused.
                if (const auto bad = orvex::FirstArgumentNotUtf8(argc, argv, 2))
                    return orvex::Fail(QStringLiteral("Параметр «%1» не в кодировке UTF-8; имена папок, файлов "
                                                      "и мест нужно задавать в UTF-8.")
                                           .arg(*bad),
                                       2);
                qInstallMessageHandler(QuietQtMessages);
                QStringList args;
                for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
                return c.run(args);
            }
        }
        std::fprintf(stderr, "Неизвестная команда: %s. Справка: orvex --help\n", argv[1]);
        return 2;
    }
    return RunWindow(argc, argv, false);
}
