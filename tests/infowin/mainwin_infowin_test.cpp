// The information windows as the user drives them from the main window: opened from the menu,
// following the chart shown and the chart set, and back at the same places with the same fonts
// and columns after the program is closed and started again.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "../app/mainwin_fixture.h"
#include "Hronokrator.h"
#include "InfoWindows.h"
#include "Win_Info.h"
#include <QLabel>
#include <QMessageBox>
#include "NewGrids.h"
#include "winKoordOtherPl.h"

namespace {

class InfoWindowsFromMenu : public MainWindowTest {
protected:
    InfoWindowsFromMenu() { orvex::RegisterInfoWindows(); }

    TFormCtrlF4* Window(int number) const {
        for (auto* w : Form->findChildren<TFormCtrlF4*>())
            if (w->GetNumbForm() == number) return w;
        return nullptr;
    }
    void AddTransit() {
        Form->AddChartOfKind(KindTransit);
        ASSERT_TRUE(Form->Man->SetChartData(2, KindTransit, 2010, 6, 15, 8, 30, 0, 0, 59.93, 30.31, 3.0,
                                            "Санкт-Петербург", "", 0));
        Form->RefreshAll();
    }
};

const int Coordinates[] = {1, 2, 4, 5};

TEST_F(InfoWindowsFromMenu, OpenFollowTheChartShownAndTheChartSet) {
    Start();
    for (int n : Coordinates) {
        Trigger(QStringLiteral("mnWin%1").arg(n));
        TFormCtrlF4* w = Window(n);
        ASSERT_NE(w, nullptr) << n;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->objectName(), QStringLiteral("win%1").arg(n));
        EXPECT_EQ(w->parentWidget(), Form.get()) << "a tool window of the main window";
        EXPECT_TRUE(w->windowFlags() & Qt::Tool);
        EXPECT_EQ(w->GetChartIndex(), 1);
        // Chosen again: the same window comes forward.
        Trigger(QStringLiteral("mnWin%1").arg(n));
        EXPECT_EQ(Form->findChildren<TFormCtrlF4*>(QStringLiteral("win%1").arg(n)).size(), 1);
    }
    EXPECT_EQ(Window(1)->windowTitle(), QStringLiteral("Планеты"));
    EXPECT_EQ(Window(2)->windowTitle(), HouseSystemName(Form->Man->Chart(1)->HouseSystem));

    AddTransit();
    Form->SetActiveChart(2);
    for (int n : Coordinates) EXPECT_EQ(Window(n)->GetChartIndex(), 2) << n;
    auto* stars = static_cast<TwinKoord*>(Window(5));
    EXPECT_EQ(stars->windowTitle(), QStringLiteral("Звезды - %1").arg(Form->Man->Chart(2)->Stars.size()));
    EXPECT_EQ(stars->Grid()->RowCount(), int(Form->Man->Chart(2)->Stars.size()));
    EXPECT_TRUE(Window(1)->ContextMenu()->findChild<QAction*>("mnSetNK")->isVisible());

    // The transit's moment changes: the open windows refresh with it.
    ASSERT_TRUE(Form->Man->SetChartData(2, KindTransit, 2011, 1, 1, 0, 0, 0, 0, 59.93, 30.31, 3.0, "Санкт-Петербург", "", 0));
    Form->RefreshAll();
    EXPECT_EQ(stars->Grid()->RowCount(), int(Form->Man->Chart(2)->Stars.size()));
    EXPECT_EQ(static_cast<TwinKoord*>(Window(1))->Grid()->RowMark(2),
              QString(QLatin1Char(Form->Man->Chart(2)->Object(103)->Motion)));

    // Deleting the chart shown brings every window back to chart 1.
    Form->DeleteChart(2);
    Form->RefreshAll();
    for (int n : Coordinates) EXPECT_EQ(Window(n)->GetChartIndex(), 1) << n;
    EXPECT_FALSE(Window(1)->ContextMenu()->findChild<QAction*>("mnSetNK")->isVisible());
    EXPECT_EQ(stars->Grid()->RowCount(), int(Form->Man->Chart(1)->Stars.size()));

    // Ctrl+F4 closes a window; the menu makes a new one.
    QPointer<QWidget> four = Window(4);
    QApplication::setActiveWindow(four);
    QTest::keyClick(four, Qt::Key_F4, Qt::ControlModifier);
    QTest::qWait(0);
    EXPECT_EQ(Window(4), nullptr);
    EXPECT_EQ(Form->OpenInfoWindowNumbers(), (QList<int>{1, 2, 5}));
}

TEST_F(InfoWindowsFromMenu, SameWindowsPlacesFontsAndColumnsAfterARestart) {
    Start();
    struct Shown {
        int number;
        QPoint place;
        QSize size;
        int font;
        int columns;
    };
    const Shown shown[] = {{1, {20, 40}, {330, 420}, 11, 1 | 2 | 4}, {5, {900, 60}, {300, 700}, 9, 1 | 16},
                           {2, {20, 500}, {260, 300}, 10, 1 | 2 | 8}};
    for (const Shown& s : shown) {
        Trigger(QStringLiteral("mnWin%1").arg(s.number));
        auto* w = static_cast<TwinKoord*>(Window(s.number));
        w->SetColumnFlags(s.columns);
        w->SetFontSize(s.font);
        w->move(s.place);
        w->resize(s.size);
    }
    ASSERT_TRUE(Form->close());
    Form.reset();
    QTest::qWait(0);

    Open();
    EXPECT_EQ(Form->OpenInfoWindowNumbers(), (QList<int>{1, 5, 2}));
    for (const Shown& s : shown) {
        auto* w = static_cast<TwinKoord*>(Window(s.number));
        ASSERT_NE(w, nullptr) << s.number;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->pos(), s.place) << s.number;
        EXPECT_EQ(w->size(), s.size) << s.number;
        EXPECT_EQ(w->GetFontSize(), s.font) << s.number;
        EXPECT_EQ(w->Grid()->FontSize(), s.font) << s.number;
        EXPECT_EQ(w->Grid()->Flags(), s.columns) << s.number;
    }
}

TEST_F(InfoWindowsFromMenu, DateAndChronocratorsWindows) {
    Start();
    Trigger(QStringLiteral("mnWin50"));
    auto* date = qobject_cast<TWinInfo*>(Window(50));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->objectName(), QStringLiteral("win50"));
    EXPECT_EQ(date->lbDate->text(), QStringLiteral("01.01.2000  12:00:00"));

    // With the natal chart alone there are no chronocrators: a warning instead of the window.
    QString warning;
    Modal.Then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        warning = box->text();
        box->accept();
    });
    Trigger(QStringLiteral("mnChronocrators"));
    EXPECT_EQ(warning, QStringLiteral("Окно хронократоров выводится только для дополнительных карт!"));
    EXPECT_EQ(Window(73), nullptr);

    AddTransit();
    Trigger(QStringLiteral("mnChronocrators"));
    auto* hrono = qobject_cast<TfHronoCrator*>(Window(73));
    ASSERT_NE(hrono, nullptr);
    EXPECT_EQ(hrono->objectName(), QStringLiteral("fHronoCrator"));
    EXPECT_EQ(hrono->GetChartIndex(), Form->ActiveChart);
    // Showing the transit: the date window follows, the chronocrators count its year of life.
    Form->SetActiveChart(2);
    EXPECT_EQ(date->lbDate->text(), QStringLiteral("15.06.2010  08:30:00"));
    EXPECT_EQ(hrono->GetChartIndex(), 2);
    EXPECT_EQ(hrono->windowTitle(),
              QStringLiteral("Хронократоры - %1").arg(Form->Man->Model().ChronoNumbers(2).YearOfLife));
    // Back to the natal chart: the chronocrators window goes.
    Form->SetActiveChart(1);
    QTest::qWait(0);
    EXPECT_EQ(Window(73), nullptr);
    EXPECT_EQ(date->lbDate->text(), QStringLiteral("01.01.2000  12:00:00"));

    ASSERT_TRUE(Form->close());
    Form.reset();
    Open();
    EXPECT_EQ(Form->OpenInfoWindowNumbers(), QList<int>{50});
}

}  // namespace
