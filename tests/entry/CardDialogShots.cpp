// Pictures of the card file dialog as a user sees it on a display (run under Xvfb): three saved
// charts, the list narrowed by three typed letters, the dialog alone and the whole screen, as PNG
// files in the folder given as the first argument. Not a test: it lets the layout be looked at.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "CardFileDialog.h"
#include "Dlg_star.h"
#include "MyCity.h"

using namespace orvex;

namespace {

void Save(QWidget* w, const QString& dir, const QString& name) {
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name + ".png"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(name + "-screen.png"));
}

TCardSet Natal(const char* name, int year, int month, int day, int hour, const char* place, double lat, double lon,
               double zone) {
    TCardChart c;
    c.Event.Name = QString::fromUtf8(name);
    c.Event.Year = year, c.Event.Month = month, c.Event.Day = day, c.Event.Hour = hour, c.Event.Minute = 15;
    c.Event.Place = QString::fromUtf8(place);
    c.Event.Latitude = lat, c.Event.Longitude = lon, c.Event.Zone = zone;
    c.Event.Topic = QStringLiteral("рождение");
    TCardSet s;
    s.Charts.push_back(c);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString size = QStringLiteral("%1x%2").arg(QGuiApplication::primaryScreen()->size().width())
                             .arg(QGuiApplication::primaryScreen()->size().height());
    QDir().mkpath(out);
    QTemporaryDir dir;
    const QString data = qEnvironmentVariable("ORVEX_DATA_DIR");
    for (const char* ini : {"vaz50.ini", "aspects5.ini"})
        QFile::copy(QDir(data).filePath(QStringLiteral("defaults/") + ini), dir.filePath(ini));
    auto cards = TCardFile::Open(dir.filePath(QString::fromLatin1(CardFileName)));
    if (!cards) return 1;
    std::vector<TCardSet> sets = {Natal("Петрова Анна Сергеевна", 1985, 3, 8, 7, "Москва", 55.75, 37.62, 3),
                                  Natal("Сидоров Иван", 1990, 11, 21, 14, "Санкт-Петербург", 59.94, 30.31, 3),
                                  Natal("Петров Олег", 1978, 6, 2, 23, "Новосибирск", 55.03, 82.92, 7)};
    (*cards)->SaveAll(sets);
    TManSetup setup;
    setup.ConfigDir = dir.path();
    setup.DataDir = data;
    TMyCity db(QDir(data).filePath(QStringLiteral("city.dbm")));
    TdlgStartDan editor(db);
    TCardFileDialog dlg(**cards, setup);
    dlg.SetEventEditor(&editor);
    dlg.show();
    QTimer::singleShot(300, [&] {
        Save(&dlg, out, "card-dialog-" + size);
        dlg.findChild<QLineEdit*>(QStringLiteral("edSearch"))->setText(QStringLiteral("пет"));
        Save(&dlg, out, "card-dialog-search-" + size);
        app.quit();
    });
    return app.exec();
}
