// Shared set-up of the dialog tests: one widget application (offscreen), the shipped place
// database loaded once, a settings folder of their own in a temporary directory, and a watcher
// that answers the modal message boxes the dialogs open so that no test blocks on them.
#pragma once

#include "../common/TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "../common/TestEnv.h"
#include "IniFile.h"
#include "MyCity.h"

namespace orvex::test {

inline void EnsureDialogApp() { orvex::test::EnsureTestApplication("dialog_tests"); }

// The shipped database of the build's data directory, read once for the whole test program.
inline TMyCity& ShippedCities() {
    static TMyCity* db = [] {
        const QString dir = qEnvironmentVariable("ORVEX_DATA_DIR");
        return new TMyCity(QDir(dir).filePath(QStringLiteral("city.dbm")));
    }();
    return *db;
}

// Types text key by key into the widget that has the focus as a user would; unlike
// QTest::keyClicks it also types letters outside Latin-1.
inline void TypeKeys(QWidget* w, const QString& text) {
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Records the text of every message box that opens while it lives and closes the box with its
// first button, the way a user acknowledges it.
class MessageWatcher {
public:
    MessageWatcher() {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->buttons().value(0)->click();
            }
        });
        Timer.start();
    }
    QStringList Texts;

private:
    QTimer Timer;
};

// Each test gets an empty settings folder with a "vaz50.ini" of its own.
class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureDialogApp();
        ShippedCities();
    }
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Env = std::make_unique<ScopedEnv>("ORVEX_CONFIG_DIR", Dir.path());
        WriteBytes(Dir.filePath(QStringLiteral("vaz50.ini")),
                   QByteArray("[Main]\nNamePlace=Москва\nShirota=55.75\nDolgota=37.6\nflChangeDate=1\n"));
    }
    QString Ini(const char* key) const {
        return IniFile(Dir.filePath(QStringLiteral("vaz50.ini"))).ReadString("Main", QLatin1String(key), "<none>");
    }

    QTemporaryDir Dir;
    std::unique_ptr<ScopedEnv> Env;
};

}  // namespace orvex::test
