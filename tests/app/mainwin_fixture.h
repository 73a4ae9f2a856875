// The main window over settings files of the test's own: the shipped defaults copied into a
// temporary settings folder (extra "Main" keys prepended), the build's data directory, start-up
// chart for 2000-01-01 12:00 Minsk time. Modal dialogs are answered by actions queued before the command.
#pragma once

#include "../common/TestApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>

#include <gtest/gtest.h>

#include "IniFile.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"
#include "../common/TestEnv.h"

inline void EnsureMainWinApp() { orvex::test::EnsureTestApplication("app_tests"); }

inline QString BuildDataDir() { return qEnvironmentVariable("ORVEX_DATA_DIR"); }

// Answers modal windows in turn: each action gets the next modal window that has not been
// answered yet (a dialog shown again counts as a new one).
class TModalDriver : public QObject {
public:
    TModalDriver() {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
        Timer.start();
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == Last.data()) Last = nullptr;
        return false;
    }
    void Then(std::function<void(QWidget*)> action) { Actions.push_back(std::move(action)); }
    bool Done() const { return Actions.empty(); }
    int Answered = 0;

private:
    void Poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == Last.data() || Actions.empty()) return;
        Last = w;
        auto action = std::move(Actions.front());
        Actions.pop_front();
        ++Answered;
        action(w);
    }
    QTimer Timer;
    std::deque<std::function<void(QWidget*)>> Actions;
    QPointer<QWidget> Last;
};

class MainWindowTest : public ::testing::Test {
protected:
    // Writes the shipped settings files with the given "Main" keys changed, then creates the
    // window and runs its second creation step.
    void Start(std::initializer_list<std::pair<const char*, const char*>> mainKeys = {}) {
        const QDir defaults(QStringLiteral(ORVEX_SOURCE_DATA) + QStringLiteral("/defaults"));
        Write(QStringLiteral("vaz50.ini"), ReadFile(defaults.filePath(QStringLiteral("vaz50.ini"))));
        Write(QStringLiteral("aspects5.ini"), ReadFile(defaults.filePath(QStringLiteral("aspects5.ini"))));
        {
            orvex::IniFile ini(Ini());
            for (const auto& [key, value] : mainKeys)
                ini.WriteString(QStringLiteral("Main"), QString::fromUtf8(key), QString::fromUtf8(value));
        }
        Open();
    }
    // Creates the window over the settings files as they are (a later start of the program).
    void Open() {
        Form.reset();
        TManSetup setup;
        setup.ConfigDir = Dir.path();
        setup.DataDir = BuildDataDir();
        // 12:00 in Minsk (UTC+2 in 2000), the start-up place of the shipped settings.
        setup.Now = QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0), Qt::OffsetFromUTC, 2 * 3600);
        Form = std::make_unique<TForm1>(setup);
        Form->FormCreate_();
        Form->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        if (Form) {
            Form->setAttribute(Qt::WA_DeleteOnClose, false);
            Form.reset();
        }
    }

    QString Ini() const { return QDir(Dir.path()).filePath(QStringLiteral("vaz50.ini")); }
    QString ReadIni(const QString& section, const QString& key) const {
        return orvex::IniFile(Ini()).ReadString(section, key, QStringLiteral("<missing>"));
    }
    void Write(const QString& name, const QByteArray& bytes) {
        orvex::test::WriteBytes(QDir(Dir.path()).filePath(name), bytes);
    }
    static QByteArray ReadFile(const QString& path) { return orvex::test::ReadBytes(path); }
    void Trigger(const QString& action) {
        QAction* a = Form->MenuAction(action);
        ASSERT_NE(a, nullptr) << action.toStdString();
        ASSERT_TRUE(a->isEnabled()) << action.toStdString();
        a->trigger();
    }

    struct TAppInit {
        TAppInit() { EnsureMainWinApp(); }
    } AppInit;  // first: the timers below need the application
    QTemporaryDir Dir;
    orvex::test::ScopedEnv ConfigEnv{"ORVEX_CONFIG_DIR", Dir.path()};
    TModalDriver Modal;
    std::unique_ptr<TForm1> Form;
};
