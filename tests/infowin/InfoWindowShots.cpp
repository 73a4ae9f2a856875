// Pictures of the information windows as a new user meets them (run under Xvfb): the program's
// main window with a seven-chart wheel and every information window opened from the menu, over
// the shipped settings in an empty settings folder. Writes the whole screen and each window as
// PNG files into the folder given as the first argument and prints, for each window, its place,
// its size and the size its content needs. Not a test: it lets the windows be looked at.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "InfoWindows.h"
#include "NewGrids.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"
#include "dlgViewDan.h"
#include "winKoordOtherPl.h"
#include <QMenu>

namespace {

// The size that shows all of a window's content.
QSize Needed(QWidget* w) {
    QRect r;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(w) && !c->inherits("QMenu")) r |= c->geometry();
    return QSize(r.right() + 6, r.bottom() + 4);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    QTemporaryDir config;
    qputenv("ORVEX_CONFIG_DIR", config.path().toLocal8Bit());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString tag = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());

    orvex::RegisterInfoWindows();
    TForm1 form;
    form.FormCreate_();
    form.show();
    // Seven charts: transits a year apart.
    for (int k = 2; k <= 7; ++k) {
        form.AddChartOfKind(KindTransit);
        form.Man->SetChartData(k, KindTransit, 2000 + 3 * k, uint16_t(k), uint16_t(3 * k), 10, 0, 0, 0, 55.75, 37.62,
                               3.0, QStringLiteral("Москва"), QString(), 0);
    }
    form.Man->RecomputeAspects();
    form.RefreshAll();
    for (int n : {1, 2, 4, 5, 50}) form.OpenInfoWindow(n);
    form.SetActiveChart(2);  // opens the chronocrators
    form.RefreshAll();

    QTimer::singleShot(800, [&] {
        QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(out).filePath("screen-" + tag + ".png"));
        std::printf("screen %s, wheel %d..%d\n", qPrintable(tag), form.Man->Model().WheelRect.Left,
                    form.Man->Model().WheelRect.Right);
        for (auto* w : form.findChildren<TFormCtrlF4*>()) {
            const QSize need = Needed(w);
            std::printf("window %d \"%s\": at %d,%d size %dx%d frame %dx%d needs %dx%d font %d\n", w->GetNumbForm(),
                        qPrintable(w->windowTitle()), w->x(), w->y(), w->width(), w->height(),
                        w->frameGeometry().width(), w->frameGeometry().height(), need.width(), need.height(),
                        w->GetFontSize());
            w->grab().save(QDir(out).filePath(QStringLiteral("win%1-%2.png").arg(w->GetNumbForm()).arg(tag)));
        }
        // The column dialog of the planets and of the houses, and a window's context menu.
        for (int kind : {1, 2}) {
            TViewDanDlg dlg(kind, 1 | 2 | 16, &form);
            dlg.show();
            QApplication::processEvents();
            dlg.grab().save(QDir(out).filePath(QStringLiteral("viewdan%1-%2.png").arg(kind).arg(tag)));
        }
        if (auto* planets = form.findChild<TFormCtrlF4*>(QStringLiteral("win1"))) {
            planets->ContextMenu()->popup(planets->mapToGlobal(QPoint(20, 20)));
            QApplication::processEvents();
            planets->ContextMenu()->grab().save(QDir(out).filePath("menu-" + tag + ".png"));
            planets->ContextMenu()->hide();
        }
        form.close();
        app.quit();
    });
    return app.exec();
}
