// The main window and the wheel: the chart popup menu's commands.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "WheelHitTest.h"
#include "mainwin_fixture.h"

namespace {

class MainWindowWheelTest : public MainWindowTest {
protected:
    // Right-clicks an empty place of chart ring K and returns the menu that opened.
    QMenu* OpenChartMenu(int K) {
        TMan& w = *Form->Man;
        w.grab();  // laid out and painted as on screen
        const TWheelGeometry& g = w.Geometry();
        const double r = (g.RingRadius[K - 1] + g.RingRadius[K]) / 2.0;
        for (int a = 0; a < 360; ++a) {
            const QPoint p = TruncPoint(g.CenterX, g.CenterY, r, a);
            if (ChartMenuRingAt(w.Model(), g, p.x(), p.y()) != K) continue;
            QTest::mouseClick(&w, Qt::RightButton, {}, p + QPoint(w.Model().WheelRect.Left, w.Model().WheelRect.Top));
            return w.ChartMenu()->isVisible() ? w.ChartMenu() : nullptr;
        }
        return nullptr;
    }
    QAction* Item(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }
};

TEST_F(MainWindowWheelTest, ChartPopupRunsTheWindowsCommands) {
    Start();
    for (int kind : {2, 2}) Form->AddChartOfKind(kind);
    ASSERT_EQ(Form->Man->VisibleChartCount(), 3);

    // "Отобразить данные" on ring 3 makes chart 3 the active one.
    QMenu* menu = OpenChartMenu(3);
    ASSERT_NE(menu, nullptr);
    Item(menu, "mnShowChartData")->trigger();
    menu->hide();
    EXPECT_EQ(Form->ActiveChart, 3);
    EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("(3) ")));

    // "Привязка по Asc" on ring 2: the wheel turns to chart 2; the window keeps the view to
    // return to when the lunar-station ring goes off.
    menu = OpenChartMenu(2);
    ASSERT_NE(menu, nullptr);
    Item(menu, "mnAlignAsc")->trigger();
    menu->hide();
    EXPECT_EQ(Form->Man->Model().ReferenceChart, 2);
    EXPECT_EQ(Form->SavedViewFlags, Form->Man->Model().ViewFlags);
    EXPECT_TRUE(Form->SavedViewFlags & kViewAlignAsc);

    // "Удалить карту" on ring 2 removes chart 2 through the window: the active chart follows.
    menu = OpenChartMenu(2);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Item(menu, "mnDeleteChart")->isEnabled());
    Item(menu, "mnDeleteChart")->trigger();
    menu->hide();
    EXPECT_EQ(Form->Man->VisibleChartCount(), 2);
    EXPECT_EQ(Form->ActiveChart, 2);
    EXPECT_EQ(Form->Man->Model().ReferenceChart, 1);

    // On ring 1 the item is disabled.
    menu = OpenChartMenu(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Item(menu, "mnDeleteChart")->isEnabled());
    menu->hide();
}

}  // namespace
