// Pictures of printing and export as a new user meets them (run under Xvfb): the main window
// over the shipped settings with a natal chart and, with "seven" as the second argument, six
// more charts; the print preview as the menu opens it, grabbed from the screen; the PDF page and
// the SVG drawing written as "Сохранить рисунок…" writes them. Files go into the folder given as
// the first argument. Not a test: it lets the pages be looked at.
#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "ChartExport.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(out.path());
    const bool seven = argc > 2 && QByteArray(argv[2]) == "seven";
    const QString tag = seven ? QStringLiteral("seven") : QStringLiteral("natal");
    QTemporaryDir config;
    qputenv("ORVEX_CONFIG_DIR", config.path().toLocal8Bit());

    TForm1 form;
    form.FormCreate_();
    form.show();
    form.Man->SetFamily(1, QStringLiteral("Анна Петрова"));
    form.Man->SetChartData(1, KindNatal, 1985, 6, 14, 9, 30, 0, 0, 55.75, 37.62, 4, QStringLiteral("Москва"), QString(), 1);
    if (seven)
        for (int k = 2; k <= 7; ++k) {
            form.AddChartOfKind(k);
            form.Man->SetChartData(k, k, 1990 + 4 * k, uint16_t(k), uint16_t(3 * k), 12, 0, 0, 0, 53.9, 27.6, 3,
                                   QStringLiteral("Минск"), QString(), 0);
        }
    form.RefreshAll();

    QString error;
    if (!orvex::WriteChartPdf(form.Man->Model(), out.filePath(tag + ".pdf"), {}, error) ||
        !orvex::WriteChartPdf(form.Man->Model(), out.filePath(tag + "-landscape.pdf"), {orvex::TPaper::Letter, true}, error) ||
        !orvex::WriteWheelSvg(form.Man->Model(), out.filePath(tag + ".svg"), form.Man->size(), error))
        std::fprintf(stderr, "%s\n", qPrintable(error));

    QTimer::singleShot(1500, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w)) {
                QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath("preview-" + tag + ".png"));
                preview->grab().save(out.filePath("preview-dialog-" + tag + ".png"));
                preview->reject();
            }
    });
    QTimer::singleShot(500, [&] {
        QAction* a = form.MenuAction(QStringLiteral("mnPrintPreview"));
        if (a) a->trigger();  // modal: runs until the timer above closes it
        app.quit();
    });
    return app.exec();
}
