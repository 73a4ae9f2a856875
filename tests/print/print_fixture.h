// A chart model over the installation's default settings in a settings folder of the test's own,
// with an application object for fonts (offscreen platform, set by CTest), and the poppler
// tools that read PDF files back.
#pragma once

#include "../common/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "Registry.h"
#include "Superman.h"

inline void EnsureGuiApp() { orvex::test::EnsureTestApplication("print_tests"); }

inline QString InstalledData() {
    const QString env = qEnvironmentVariable("ORVEX_DATA_DIR");
    if (!env.isEmpty()) return env;
    const auto key = orvex::TryOpenInstallKey(orvex::KeyData);
    return key ? key->ReadString(QStringLiteral("NameDirectory")) : QString();
}

class TPrintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        for (const char* name : {"vaz50.ini", "aspects5.ini"})
            QFile::copy(InstalledData() + QStringLiteral("/defaults/") + QString::fromLatin1(name),
                        Dir.filePath(QString::fromLatin1(name)));
        TManSetup s;
        s.ConfigDir = Dir.path();
        s.DataDir = InstalledData();
        s.Now = QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0));
        Model = std::make_unique<TManModel>(s);
        Model->SetFamily(1, QStringLiteral("Анна Петрова"));
        Model->SetChartData(1, KindNatal, 1985, 6, 14, 9, 30, 0, 0, 55.75, 37.62, 4, QStringLiteral("Москва"),
                            QString(), 1);
    }

    // Six further charts of different kinds, as a full set.
    void AddSixCharts() {
        for (int k = 2; k <= 7; ++k) {
            Model->AddChart(k);
            Model->SetChartData(k, k, 1990 + 4 * k, uint16_t(k), uint16_t(3 * k), 12, 0, 0, 0, 53.9, 27.6, 3,
                                QStringLiteral("Минск"), QString(), 0);
            Model->Chart(k)->AspectsOn = true;
        }
        Model->SetAspectMode(1 | 4);
    }

    QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }

public:
    // Standard output of a poppler tool; fails the test when the tool is missing or fails.
    static QByteArray Run(const QString& tool, const QStringList& args) {
        const QString exe = QStandardPaths::findExecutable(tool);
        EXPECT_FALSE(exe.isEmpty()) << tool.toStdString() << " is missing (Debian package poppler-utils)";
        if (exe.isEmpty()) return {};
        QProcess p;
        p.start(exe, args);
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

protected:
    QTemporaryDir Dir;
    std::unique_ptr<TManModel> Model;
};
