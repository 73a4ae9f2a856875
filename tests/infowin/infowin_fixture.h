// A chart model over the shipped settings (stars on) in a settings folder of the test's own,
// start-up chart 2000-01-01 12:00, and the application object the windows need.
#pragma once

#include "../common/TestApplication.h"

#include <QApplication>
#include <QDir>
#include <memory>

#include <gtest/gtest.h>

#include "../chart/model_fixture.h"
#include "../common/TestEnv.h"
#include "Superman.h"

// Makes sure the test application named "infowin_tests" exists before any window is built.
inline void EnsureInfoWinApp() { orvex::test::EnsureTestApplication("infowin_tests"); }

inline QByteArray ShippedDefault(const char* name) {
    // The path is built from the source data folder's defaults directory plus the given name.
    return orvex::test::ReadBytes(QStringLiteral(ORVEX_SOURCE_DATA "/defaults/") + QLatin1String(name));
}

class InfoWinModelTest : public ::testing::Test {
protected:
    InfoWinModelTest() {
        // The settings files and aspect.asp are put into the test's own folders here, before any
        // model is made, because Model() builds the model from Files.Setup().
        EnsureInfoWinApp();
        Files.WriteConfig(QStringLiteral("vaz50.ini"), ShippedDefault("vaz50.ini"));
        Files.WriteConfig(QStringLiteral("aspects5.ini"), ShippedDefault("aspects5.ini"));
        QFile::copy(QDir(InstalledDataDir()).filePath(QStringLiteral("aspect.asp")),
                    QDir(Files.Data()).filePath(QStringLiteral("aspect.asp")));
    }
    // screenWidth counts only on the first call; later calls return the existing model whatever
    // width is passed.
    TManModel& Model(int screenWidth = 1920) {
        if (!Model_) {
            TManSetup s = Files.Setup();
            s.ScreenWidth = screenWidth;
            Model_ = std::make_unique<TManModel>(s);
        }
        return *Model_;
    }
    QString CtrlF4() const { return QDir(Files.Config()).filePath(QStringLiteral("CtrlF4.ini")); }

    TModelFiles Files;
    // Stays null until Model() is first called.
    std::unique_ptr<TManModel> Model_;
};
