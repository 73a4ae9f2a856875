#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "InputField.h"
#include "IntInput.h"

using namespace orvex;

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "common_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(ParseIntInRange, IntegersWithinInclusiveBounds) {
    const struct { const char* text; int low, high; std::optional<int> value; } rows[] = {
        {"12", 1, 12, 12},   {"1", 1, 12, 1},         {" 7 ", 1, 12, 7},  {"+5", -5, 5, 5},
        {"-5", -5, 5, -5},   {"13", 1, 12, {}},       {"0", 1, 12, {}},   {"", 1, 12, {}},
        {"abc", 1, 12, {}},  {"1.5", 1, 12, {}},      {"12a", 1, 12, {}}, {"1e1", 0, 100, {}},
        {"-", 0, 5, {}},     {"99999999999", 0, 5, {}}, {"\xd9\xa3", 0, 9, {}},  // Arabic-Indic 3
    };
    for (const auto& r : rows)
        EXPECT_EQ(ParseIntInRange(QString::fromUtf8(r.text), r.low, r.high), r.value) << r.text;
}

// A window with two fields; the focus starts in the second.
struct Form {
    QWidget window;
    QLineEdit* month = new QLineEdit;
    QLineEdit* other = new QLineEdit;
    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(month);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        other->setFocus();
        QApplication::processEvents();
    }
};

TEST(ReadIntField, BadInputShowsTheBoxFocusesTheFieldAndAbandons) {
    App();
    Form form;
    form.month->setText("13");
    ASSERT_EQ(form.window.focusWidget(), form.other);
    QString boxText;
    QStringList buttons;
    // The modal box is inspected and closed from the event loop it runs.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxText = box->text();
        for (auto* b : box->buttons()) buttons << QString::number(box->standardButton(b));
        box->button(QMessageBox::Ok)->click();
    });
    bool laterStepRan = false;
    try {
        ReadIntField(form.month, 1, 12);
        laterStepRan = true;
    } catch (const AbandonedInput&) {
    }
    EXPECT_FALSE(laterStepRan);
    EXPECT_EQ(boxText, QString::fromUtf8("Введены неверные данные"));
    EXPECT_TRUE(buttons.contains(QString::number(QMessageBox::Ok)));
    EXPECT_TRUE(buttons.contains(QString::number(QMessageBox::Help)));
    QApplication::processEvents();
    // The window's focus child, which gets the keyboard whenever the window is active.
    EXPECT_EQ(form.window.focusWidget(), form.month);
}

TEST(ReadIntField, GoodInputReturnsTheValueWithoutABox) {
    App();
    Form form;
    static int boxes = 0;
    detail::InvalidInputBoxHook = [](QLineEdit*) { ++boxes; };
    form.month->setText(" 12");
    EXPECT_EQ(ReadIntField(form.month, 1, 12), 12);
    form.month->setText("0");
    EXPECT_THROW(ReadIntField(form.month, 1, 12), AbandonedInput);
    detail::InvalidInputBoxHook = nullptr;
    EXPECT_EQ(boxes, 1);
}

}  // namespace
