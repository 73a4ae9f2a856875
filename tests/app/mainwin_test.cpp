// The main window driven as a user does: menus, the chooser, the lunar-station ring, the glyph
// size, closing; settings files in a temporary folder.
#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "DelGor.h"
#include "MyCity.h"
#include "mainwin_fixture.h"

namespace {

// Presses the button with that text in a message box.
std::function<void(QWidget*)> Press(const QString& text, QString* seen = nullptr) {
    return [text, seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        if (seen) *seen = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == text) {
                b->click();
                return;
            }
        FAIL() << "no button " << text.toStdString();
    };
}

// Types a text into an input box and presses OK.
std::function<void(QWidget*)> Answer(const QString& text) {
    return [text](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        auto* edit = input->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        input->accept();
    };
}

// A window of the information window kinds, standing in for them in the restore protocol.
QWidget* MakeInfoWindow(TForm1& main, int number) {
    auto* w = new QWidget(&main, Qt::Tool);
    w->setObjectName(QStringLiteral("win%1").arg(number));
    w->setProperty("NumbForm", number);
    return w;
}

}  // namespace

TEST_F(MainWindowTest, StartsWithCaptionAndMenus) {
    Start();
    EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("(1) Гороскоп рождения - ")))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(Form->ActiveChart, 1);
    EXPECT_FALSE(Form->MenuAction(QStringLiteral("mnDelete"))->isEnabled());
    EXPECT_TRUE(Form->MenuAction(QStringLiteral("mnSaveSettings"))->associatedObjects() == QList<QObject*>{Form.get()});
    EXPECT_EQ(Form->MenuAction(QStringLiteral("mnExit"))->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
    // "Добавить": kinds 2..13, the returns a submenu of bodies 103..116 numbered 213..226.
    auto* add = Form->findChild<QMenu*>(QStringLiteral("mnAdd"));
    ASSERT_EQ(add->actions().size(), 12);
    EXPECT_EQ(add->actions()[0]->text(), QStringLiteral("Транзит"));
    auto* returns = Form->findChild<QMenu*>(QStringLiteral("mnAdd10"));
    ASSERT_EQ(returns->actions().size(), 14);
    EXPECT_EQ(returns->actions().front()->objectName(), QStringLiteral("mnAddReturn213"));
    EXPECT_EQ(returns->actions().back()->objectName(), QStringLiteral("mnAddReturn226"));
    auto* systems = Form->findChild<QMenu*>(QStringLiteral("mnHouseSystem"));
    ASSERT_EQ(systems->actions().size(), 11);
    EXPECT_EQ(systems->actions()[10]->text(), QStringLiteral("Равнодомная от МС"));
    // Every settings item has its command.
    for (const char* name : {"mnColorHouse", "mnColorPoints", "mnSize", "mnAspectWidth", "mnAspectDraw", "mnAspectDraw2",
                             "mnAspectPlanets", "mnAspectHouses", "mnStarsDraw", "mnStarsDraw2", "mnStarOrbs",
                             "mnViewParams", "mnCalc"})
        EXPECT_TRUE(Form->MenuAction(QString::fromLatin1(name))->isEnabled()) << name;
}

// The place database at start: without the registry key that names it the program shows the
// message and ends with status 1; a file that cannot be read is shown and the window opens
// without places.
TEST_F(MainWindowTest, PlaceDatabaseFailuresAtStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString reg = QDir(Dir.path()).filePath(QStringLiteral("registry.ini"));
    orvex::test::ScopedEnv env("ORVEX_REGISTRY", reg);
    TManSetup setup;
    setup.ConfigDir = Dir.path();
    setup.DataDir = BuildDataDir();
    // The box's text goes to standard error, where the death test looks for it.
    auto tell = [](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        std::fprintf(stderr, "%s\n", box ? box->text().toUtf8().constData() : "no message box");
        if (box) box->accept();
    };
    orvex::test::WriteRegistry(reg, QString(), BuildDataDir());  // no key of the databases
    EXPECT_EXIT(
        {
            Modal.Then(tell);
            TForm1 form(setup);
        },
        testing::ExitedWithCode(1), "Отсутсвует указатель на базы данных. Требуется повторная установка");

    orvex::test::WriteRegistry(reg, QDir(Dir.path()).filePath(QStringLiteral("nowhere/")), BuildDataDir());
    QString seen;
    Modal.Then(Press(QStringLiteral("OK"), &seen));
    Form = std::make_unique<TForm1>(setup);
    EXPECT_EQ(seen, QStringLiteral("Отсутствует база городов!"));
    EXPECT_EQ(Form->PlaceDatabase()->Count(), 0);
}

TEST_F(MainWindowTest, WinRestoresKnownWindowsAndWritesThemBackOnClose) {
    for (int n : {1, 2, 4, 5, 6, 50}) TForm1::RegisterInfoWindow(n, MakeInfoWindow);
    struct Case {
        const char* win;
        QList<int> opened;
    } cases[] = {{"1,50", {1, 50}}, {"7", {}}, {"", {}}, {"50, x,2", {50, 2}}};
    for (const Case& c : cases) {
        Start({{"Win", c.win}});
        EXPECT_EQ(Form->OpenInfoWindowNumbers(), c.opened) << c.win;
        for (int n : c.opened) EXPECT_TRUE(Form->findChild<QWidget*>(QStringLiteral("win%1").arg(n))->isVisible());
        ASSERT_TRUE(Form->close());
        QStringList written;
        for (int n : c.opened) written << QString::number(n);
        EXPECT_EQ(ReadIni(QStringLiteral("Main"), QStringLiteral("Win")), written.join(QLatin1Char(','))) << c.win;
        Form.reset();
    }
}

TEST_F(MainWindowTest, CloseUnchangedAsksNothingAndWritesLayout) {
    Start({{"Win", "7"}});
    Form->Man->SetWheelRect(TRectI{11, 12, 513, 514});
    TWheelColors colors = Form->Man->Model().Colors;
    colors.ColorKantik = 0x123456;
    Form->Man->SetColors(colors);
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Modal.Answered, 0);
    const QString form = QStringLiteral("Form%1").arg(Form->ScreenWidth);
    EXPECT_EQ(ReadIni(QStringLiteral("Main"), QStringLiteral("Win")), QString());
    EXPECT_EQ(ReadIni(QStringLiteral("Main"), QStringLiteral("ColorKantik")), QStringLiteral("1193046"));
    EXPECT_EQ(ReadIni(form, QStringLiteral("LeftMain")), QStringLiteral("11"));
    EXPECT_EQ(ReadIni(form, QStringLiteral("TopMain")), QStringLiteral("12"));
    EXPECT_EQ(ReadIni(form, QStringLiteral("WidthMain")), QStringLiteral("513"));
    EXPECT_EQ(ReadIni(form, QStringLiteral("HeightMain")), QStringLiteral("514"));
}

TEST_F(MainWindowTest, CloseWithChangedSettingsAsks) {
    // Cancel keeps the window and writes nothing; No closes without saving; Yes saves.
    struct Case {
        const char* button;
        bool closes;
        const char* fontSize;  // "FontAstroSize" afterwards
    } cases[] = {{"Отмена", false, "10"}, {"Нет", true, "10"}, {"Да", true, "17"}};
    for (const Case& c : cases) {
        Start({{"FontAstroSize", "10"}});
        const QByteArray before = ReadFile(Ini());
        Form->Man->SetAstroFontSize(17);
        Form->Man->MarkChanged(ChangeBit::AstroFontSize);
        QString question;
        Modal.Then(Press(QString::fromUtf8(c.button), &question));
        EXPECT_EQ(Form->close(), c.closes) << c.button;
        EXPECT_EQ(question, QStringLiteral("В программе произведены изменения параметров. Вы желаете их сохранить?"));
        EXPECT_EQ(Form->isVisible(), !c.closes);
        if (!c.closes) EXPECT_EQ(ReadFile(Ini()), before);
        EXPECT_EQ(ReadIni(QStringLiteral("Main"), QStringLiteral("FontAstroSize")), QString::fromUtf8(c.fontSize));
        Form.reset();
    }
}

TEST_F(MainWindowTest, SessionEndWithoutInteractionKeepsChanges) {
    Start({{"FontAstroSize", "10"}});
    Form->Man->SetAstroFontSize(12);
    Form->Man->MarkChanged(ChangeBit::AstroFontSize);
    EXPECT_TRUE(Form->CommitSession(false));
    EXPECT_EQ(Modal.Answered, 0);
    EXPECT_EQ(ReadIni(QStringLiteral("Main"), QStringLiteral("FontAstroSize")), QStringLiteral("12"));
    EXPECT_EQ(ReadIni(QStringLiteral("Main"), QStringLiteral("Win")), QString());
    // The window closing afterwards asks nothing more.
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Modal.Answered, 0);
}

TEST_F(MainWindowTest, LunarRingOnAndOffRestoresViewFlags) {
    Start({{"View", "1"}});
    ASSERT_EQ(Form->Man->Model().ViewFlags, 1);
    QAction* ring = Form->MenuAction(QStringLiteral("mnLunarRing"));
    Trigger(QStringLiteral("mnLunarRing"));
    EXPECT_TRUE(ring->isChecked());
    EXPECT_EQ(Form->Man->Model().ViewFlags, 1 | 2 | 4 | 8);
    EXPECT_EQ(Form->Man->Model().ChartCount, 2);
    EXPECT_EQ(Form->Man->VisibleChartCount(), 1);
    Trigger(QStringLiteral("mnLunarRing"));
    EXPECT_FALSE(ring->isChecked());
    EXPECT_EQ(Form->Man->Model().ViewFlags, 1);
    EXPECT_EQ(Form->Man->Model().ChartCount, 1);
}

TEST_F(MainWindowTest, AddingAndDeletingChartsFollowsTheActiveChart) {
    Start();
    for (int kind : {2, 2, 3}) Form->AddChartOfKind(kind);
    ASSERT_EQ(Form->Man->VisibleChartCount(), 4);
    EXPECT_TRUE(Form->MenuAction(QStringLiteral("mnDelete"))->isEnabled());
    Form->SetActiveChart(3);
    Form->Man->SetReferenceChart(4);
    // Deleting a chart below the active one keeps the same chart active under its new number.
    Form->DeleteChart(2);
    EXPECT_EQ(Form->ActiveChart, 2);
    EXPECT_EQ(Form->Man->Model().ReferenceChart, 3);
    EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("(2) Транзит - ")));
    // Deleting the active chart makes chart 1 active.
    Form->DeleteChart(2);
    EXPECT_EQ(Form->ActiveChart, 1);
    EXPECT_EQ(Form->Man->Model().ReferenceChart, 2);
    // The last additional chart through the menu: the chooser lists charts 2..n.
    Modal.Then([](QWidget* w) {
        auto* dlg = qobject_cast<TdlgDelGor*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Удаление гороскопа"));
        ASSERT_EQ(dlg->List()->count(), 1);
        EXPECT_TRUE(dlg->List()->item(0)->text().startsWith(QStringLiteral("Символическая прогрессия")));
        EXPECT_TRUE(dlg->List()->item(0)->isSelected());
        dlg->accept();
    });
    Form->Man->SetAspectMode(4);
    Trigger(QStringLiteral("mnDelete"));
    EXPECT_TRUE(Modal.Done());
    EXPECT_EQ(Form->Man->VisibleChartCount(), 1);
    EXPECT_FALSE(Form->MenuAction(QStringLiteral("mnDelete"))->isEnabled());
    EXPECT_EQ(Form->Man->Model().AspectMode & 1, 1);
}

TEST_F(MainWindowTest, AddMenuStopsAtTheRingLimit) {
    Start();
    auto* add = Form->findChild<QMenu*>(QStringLiteral("mnAdd"))->menuAction();
    for (int k = 2; k <= 6; ++k) Form->AddChartOfKind(2);
    EXPECT_TRUE(add->isEnabled());
    Trigger(QStringLiteral("mnLunarRing"));  // six charts and the ring: the limit
    EXPECT_FALSE(add->isEnabled());
    Trigger(QStringLiteral("mnLunarRing"));
    EXPECT_TRUE(add->isEnabled());
    Form->AddChartOfKind(2);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(Form->MenuAction(QStringLiteral("mnLunarRing"))->isEnabled());
}

TEST_F(MainWindowTest, GlyphSizeAsksAgainAfterAWrongValue) {
    Start({{"FontAstroSize", "10"}});
    QString error;
    Modal.Then(Answer(QStringLiteral("abc")));
    Modal.Then(Press(QStringLiteral("OK"), &error));
    Modal.Then(Answer(QStringLiteral("14")));
    Trigger(QStringLiteral("mnGlyphSize"));
    EXPECT_TRUE(Modal.Done());
    EXPECT_EQ(error, QStringLiteral("Введено неверное значение!"));
    EXPECT_EQ(Form->Man->Model().AstroFontSize, 14);
    EXPECT_EQ(Form->Man->Model().ChangeBits & ChangeBit::AstroFontSize, ChangeBit::AstroFontSize);
    // The hidden save command (its shortcut) writes it and clears the change.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ReadIni(QStringLiteral("Main"), QStringLiteral("FontAstroSize")), QStringLiteral("14"));
    EXPECT_FALSE(Form->SettingsModified());
}

TEST_F(MainWindowTest, HouseSystemOfTheChosenCharts) {
    Start();
    Form->AddChartOfKind(2);
    Form->Man->SetChartData(2, 2, 2001, 1, 1, 12, 0, 0, 0, 53.9, 27.6, 2, QString(), QString(), 0);
    Modal.Then([](QWidget* w) {
        auto* dlg = qobject_cast<TdlgDelGor*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->List()->item(1)->setSelected(true);  // chart 1 is preselected (the active chart)
        dlg->accept();
    });
    Trigger(QStringLiteral("mnHouseSystem1"));
    EXPECT_EQ(Form->Man->Chart(1)->HouseSystem, 1);
    EXPECT_EQ(Form->Man->Chart(2)->HouseSystem, 1);
}
