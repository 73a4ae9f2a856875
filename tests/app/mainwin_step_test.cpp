// The main window steps the active chart's moment with Ctrl+arrows.
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "mainwin_fixture.h"

namespace {

class MainWindowStepTest : public MainWindowTest {
protected:
    void Key(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(Form.get(), key, Qt::ControlModifier);
    }
    QString StepText() const { return Form->findChild<QLabel*>(QStringLiteral("lbStep"))->text(); }
};

TEST_F(MainWindowStepTest, CtrlArrowsStepTheActiveChart) {
    Start();
    Form->activateWindow();
    TMan& w = *Form->Man;
    ASSERT_TRUE(w.SetChartData(1, KindNatal, 2000, 1, 31, 12, 0, 0, 0, 53.9, 27.57, 2.0, QStringLiteral("Нигде"),
                               QString(), 0));
    Form->AddChartOfKind(2);
    ASSERT_TRUE(w.SetChartData(2, KindTransit, 2010, 6, 1, 12, 0, 0, 0, 53.9, 27.57, 3.0, QStringLiteral("Нигде"),
                               QString(), 0));
    Form->RefreshAll();
    EXPECT_EQ(StepText(), QStringLiteral("Шаг времени: 1 час"));

    // The step is chosen among six and stops at either end.
    Key(Qt::Key_Down, 3);
    EXPECT_EQ(StepText(), QStringLiteral("Шаг времени: 1 минута"));
    Key(Qt::Key_Up, 8);
    EXPECT_EQ(StepText(), QStringLiteral("Шаг времени: 1 год"));
    Key(Qt::Key_Down);
    EXPECT_EQ(StepText(), QStringLiteral("Шаг времени: 1 месяц"));

    // A month on from 31 January is the last day of February; the caption and the information
    // windows follow, the transit stays.
    int refreshed = 0;
    QObject::connect(Form.get(), &TForm1::chartsRefreshed, [&] { ++refreshed; });
    Key(Qt::Key_Right);
    const TChartRec& natal = *w.Chart(1);
    EXPECT_EQ(std::tuple(natal.Moment.Year, natal.Moment.Month, natal.Moment.Day), std::tuple(2000, 2, 29));
    EXPECT_TRUE(Form->windowTitle().contains(QStringLiteral("29.02.2000"))) << Form->windowTitle().toStdString();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(w.Chart(2)->Moment.Year, 2010);
    Key(Qt::Key_Left, 2);
    EXPECT_EQ(std::tuple(natal.Moment.Year, natal.Moment.Month, natal.Moment.Day), std::tuple(1999, 12, 29));

    // With chart 2 active the transit moves; a held key repeats.
    Form->SetActiveChart(2);
    Key(Qt::Key_Down, 2);  // 1 hour
    QTest::keyPress(Form.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(Form.get(), 0, Qt::Key_Right, Qt::ControlModifier, QString(), true));
    QTest::keyRelease(Form.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.Chart(2)->Moment.Hour, 14);
    EXPECT_EQ(natal.Moment.Day, 29);

    // Beyond the ephemeris the step is refused in the status bar.
    ASSERT_TRUE(w.SetChartData(2, KindTransit, 3000, 12, 31, 23, 30, 0, 0, 53.9, 27.57, 3.0, QString(), QString(), 0));
    Key(Qt::Key_Right);
    EXPECT_EQ(w.Chart(2)->Moment.Year, 3000);
    EXPECT_TRUE(Form->statusBar()->currentMessage().contains(QStringLiteral("эфемерид")));

    // Stepping is no change of settings: closing asks nothing.
    EXPECT_FALSE(Form->SettingsModified());
}

}  // namespace
