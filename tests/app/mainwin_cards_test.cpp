// The card file from the main window: Ctrl+S saves the chart set, Ctrl+O opens the card file
// dialog, where three typed letters narrow the list and "Открыть" brings the set back; "Изменить"
// edits an entry's event in place; a changed set is not replaced or closed without a question.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "CardFile.h"
#include "CardFileDialog.h"
#include "Dlg_star.h"
#include "SupermanWidget.h"
#include "mainwin_fixture.h"

namespace {

void EnterNatal(TForm1& form, const QString& name, int year, double latitude) {
    form.Man->SetFamily(1, name);
    form.Man->SetChartData(1, 1, year, 3, 8, 7, 30, 0, 0, latitude, 37.6, 3.0, QStringLiteral("Москва"),
                           QStringLiteral("рождение"), 1);
    form.Man->RecomputeAspects();
    form.RefreshAll();
}

std::function<void(QWidget*)> Click(const QString& text) {
    return [text](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text().remove(QLatin1Char('&')) == text) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}

// Types a text into a field as a user does (selecting what was there first).
void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// In the card file dialog: selects the row of that name and clicks the button.
void ClickOnRow(QWidget* w, const QString& name, const char* button) {
    auto* list = w->findChild<QTableWidget*>(QStringLiteral("lvCards"));
    ASSERT_NE(list, nullptr);
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->text() == name) {
            list->selectRow(r);
            QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no row " << name.toStdString();
}

std::unique_ptr<orvex::TCardFile> Cards(const QString& dir) {
    auto r = orvex::TCardFile::Open(QDir(dir).filePath(QString::fromLatin1(orvex::CardFileName)));
    EXPECT_TRUE(r.Ok()) << r.Error().toStdString();
    return r.Ok() ? std::move(*r) : nullptr;
}

}  // namespace

TEST_F(MainWindowTest, CtrlSSavesAndCtrlOFindsAndOpensTheSameWheel) {
    Start();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EnterNatal(*Form, QStringLiteral("Петрова Анна"), 1985, 55.75);
    Form->Man->RenderIfNeeded();
    const QImage saved = Form->Man->Bitmap().copy();
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);

    // A second chart, saved as a record of its own.
    EnterNatal(*Form, QStringLiteral("Сидоров Иван"), 1990, 59.9);
    Modal.Then(Click(QStringLiteral("Нет")));
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Modal.Done());
    Form->Man->RenderIfNeeded();
    ASSERT_NE(Form->Man->Bitmap(), saved);

    int rowsAfterTyping = -1;
    Modal.Then([&](QWidget* w) {
        auto* dlg = qobject_cast<orvex::TCardFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        auto* list = dlg->findChild<QTableWidget*>(QStringLiteral("lvCards"));
        ASSERT_EQ(list->rowCount(), 2);
        auto* search = dlg->findChild<QLineEdit*>(QStringLiteral("edSearch"));
        for (const QChar ch : QStringLiteral("пет"))  // typed one key at a time
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        rowsAfterTyping = list->rowCount();
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOpen")), Qt::LeftButton);
    });
    Form->activateWindow();  // back from the question box
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(Modal.Done());
    EXPECT_EQ(rowsAfterTyping, 1);
    EXPECT_EQ(Form->Man->Chart(1)->Family, QStringLiteral("Петрова Анна"));
    Form->Man->RenderIfNeeded();
    EXPECT_EQ(Form->Man->Bitmap(), saved);
}

TEST_F(MainWindowTest, EditChangesTheStoredEventKeepsItsNotesAndSavingOverItAsks) {
    Start();
    EnterNatal(*Form, QStringLiteral("Петрова Анна"), 1985, 55.75);
    Trigger(QStringLiteral("mnSaveCard"));
    {
        auto cards = Cards(Dir.path());
        auto set = cards->Load(1);
        ASSERT_TRUE(set.Ok());
        set->Charts.front().Event.Notes = QStringLiteral("клиентка с 2010 года");
        ASSERT_TRUE(cards->Save(*set).Ok());
    }

    // The event data dialog runs inside the card file dialog: the click is posted so that the
    // next answer can be given to it.
    Modal.Then([](QWidget* w) {
        QTimer::singleShot(0, w, [w] { ClickOnRow(w, QStringLiteral("Петрова Анна"), "btnEdit"); });
    });
    QString caption;
    Modal.Then([&](QWidget* w) {
        auto* dlg = qobject_cast<orvex::TdlgStartDan*>(w);
        ASSERT_NE(dlg, nullptr);
        caption = dlg->windowTitle();
        EXPECT_EQ(dlg->edFamily->text(), QStringLiteral("Петрова Анна"));
        Type(dlg->edFamily, QStringLiteral("Петрова-Смирнова Анна"));
        Type(dlg->edYear, QStringLiteral("1986"));
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    QString listed, previewed;
    Modal.Then([&](QWidget* w) {  // the card file dialog again
        auto* list = w->findChild<QTableWidget*>(QStringLiteral("lvCards"));
        listed = list->item(list->currentRow(), 0)->text() + QLatin1Char(' ') + list->item(list->currentRow(), 1)->text();
        previewed = w->findChild<TMan*>(QStringLiteral("manPreview"))->Chart(1)->Family;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    Trigger(QStringLiteral("mnCardFile"));
    ASSERT_TRUE(Modal.Done());
    EXPECT_TRUE(caption.contains(QStringLiteral("Петрова Анна"))) << caption.toStdString();
    EXPECT_EQ(listed, QStringLiteral("Петрова-Смирнова Анна 08.03.1986"));
    EXPECT_EQ(previewed, QStringLiteral("Петрова-Смирнова Анна"));
    {
        auto set = Cards(Dir.path())->Load(1);
        ASSERT_TRUE(set.Ok());
        const orvex::TCardEvent& e = set->Charts.front().Event;
        EXPECT_EQ(e.Year, 1986);
        EXPECT_EQ(e.Latitude, 55.75);
        EXPECT_EQ(e.Notes, QStringLiteral("клиентка с 2010 года"));
    }
    // The screen still holds what was saved, but the record is newer now: saving asks first.
    EXPECT_FALSE(Form->CardSetUnsaved());
    Modal.Then(Click(QStringLiteral("Отмена")));
    Trigger(QStringLiteral("mnSaveCard"));
    ASSERT_TRUE(Modal.Done());
    EXPECT_EQ(Cards(Dir.path())->Load(1)->Charts.front().Event.Year, 1986);
    // Replacing keeps the notes the screen never showed.
    Modal.Then(Click(QStringLiteral("Да")));
    Trigger(QStringLiteral("mnSaveCard"));
    ASSERT_TRUE(Modal.Done());
    const auto replaced = Cards(Dir.path())->Load(1);
    EXPECT_EQ(replaced->Charts.front().Event.Year, 1985);
    EXPECT_EQ(replaced->Charts.front().Event.Notes, QStringLiteral("клиентка с 2010 года"));
}

TEST_F(MainWindowTest, OpeningOverAChangedSetAsksFirst) {
    const struct {
        const char* answer;
        const char* then;      // the answer to "replace the stored record?", when asked
        const char* shown;     // chart 1 afterwards
        qint64 records;
    } cases[] = {
        {"Отмена", nullptr, "Сидоров Иван", 1},
        {"Не сохранять", nullptr, "Петрова Анна", 1},
        {"Сохранить", "Нет", "Петрова Анна", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Form.reset();  // the window's connection to the card file closed first
        QFile::remove(QDir(Dir.path()).filePath(QString::fromLatin1(orvex::CardFileName)));
        Start();
        EnterNatal(*Form, QStringLiteral("Петрова Анна"), 1985, 55.75);
        Trigger(QStringLiteral("mnSaveCard"));
        EXPECT_FALSE(Form->CardSetUnsaved());
        EnterNatal(*Form, QStringLiteral("Сидоров Иван"), 1990, 59.9);
        EXPECT_TRUE(Form->CardSetUnsaved());

        Modal.Then([](QWidget* w) { ClickOnRow(w, QStringLiteral("Петрова Анна"), "btnOpen"); });
        Modal.Then(Click(QString::fromUtf8(c.answer)));
        if (c.then) Modal.Then(Click(QString::fromUtf8(c.then)));
        Trigger(QStringLiteral("mnCardFile"));
        ASSERT_TRUE(Modal.Done());
        EXPECT_EQ(Form->Man->Chart(1)->Family, QString::fromUtf8(c.shown));
        EXPECT_EQ(*Cards(Dir.path())->Count(), c.records);
        EXPECT_EQ(Form->CardSetUnsaved(), c.shown == std::string_view("Сидоров Иван"));
    }
    // The set just opened is not asked about when another one replaces it.
    const int answered = Modal.Answered;
    Modal.Then([](QWidget* w) { ClickOnRow(w, QStringLiteral("Сидоров Иван"), "btnOpen"); });
    Trigger(QStringLiteral("mnCardFile"));
    ASSERT_TRUE(Modal.Done());
    EXPECT_EQ(Modal.Answered, answered + 1);
    EXPECT_EQ(Form->Man->Chart(1)->Family, QStringLiteral("Сидоров Иван"));
}

TEST_F(MainWindowTest, ClosingWithAChangedSetFromTheCardFileAsks) {
    Start();
    EnterNatal(*Form, QStringLiteral("Петрова Анна"), 1985, 55.75);
    Trigger(QStringLiteral("mnSaveCard"));
    EnterNatal(*Form, QStringLiteral("Петрова Анна"), 1986, 55.75);  // rectified
    Modal.Then(Click(QStringLiteral("Отмена")));
    Form->close();
    ASSERT_TRUE(Modal.Done());
    EXPECT_TRUE(Form->isVisible());
    // "Сохранить" replaces the record after its own question, then the window closes.
    Modal.Then(Click(QStringLiteral("Сохранить")));
    Modal.Then(Click(QStringLiteral("Да")));
    Form->close();
    ASSERT_TRUE(Modal.Done());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Cards(Dir.path())->Load(1)->Charts.front().Event.Year, 1986);
}
