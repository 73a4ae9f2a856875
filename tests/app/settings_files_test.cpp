// "orvex chart" over settings files it cannot use as they stand: a warning on standard error
// naming the file, the installation's settings in their place (its lots are all there), and the
// user's file kept. Run as an ordinary user (nobody, when the tests run as root) so that file
// permissions count.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>

#include "../common/TestEnv.h"

namespace {

QByteArray Shipped(const char* name) {
    return orvex::test::ReadBytes(qEnvironmentVariable("ORVEX_DATA_DIR") + "/defaults/" + QString::fromLatin1(name));
}

struct TRun {
    int Status = -1;
    QString Errors;
    int Lots = -1;
};

TRun Chart(const QString& configDir) {
    QStringList args{QStringLiteral("chart"), QStringLiteral("--config-dir"), configDir, QStringLiteral("--date"),
                     QStringLiteral("2000-01-01"), QStringLiteral("--zone"), QStringLiteral("2"),
                     QStringLiteral("--lat"), QStringLiteral("53.9"), QStringLiteral("--lon"), QStringLiteral("27.6")};
    QString program = QStringLiteral(ORVEX_PROGRAM);
    if (::geteuid() == 0) {
        args = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                           program} + args;
        program = QStringLiteral("setpriv");
    }
    QProcess p;
    p.start(program, args);
    TRun r;
    if (!p.waitForFinished(60000)) return r;
    r.Status = p.exitCode();
    r.Errors = QString::fromUtf8(p.readAllStandardError());
    const QJsonObject chart = QJsonDocument::fromJson(p.readAllStandardOutput())["charts"][0].toObject();
    r.Lots = chart["lots"].toArray().size();
    return r;
}

TEST(SettingsFilesOfTheCommand, UnusableFilesAndFoldersAreReported) {
    const QByteArray shipped = Shipped("vaz50.ini");
    ASSERT_FALSE(shipped.isEmpty());
    const int shippedLots = int(shipped.count("[Greb"));
    const struct {
        const char* name;
        std::function<void(const QString& dir)> make;
        const char* says;
        bool kept;  // the user's vaz50.ini is still there, byte for byte, under its own or another name
    } rows[] = {
        {"unreadable file",
         [](const QString& d) {
             orvex::test::WriteBytes(d + "/vaz50.ini", "[Main]\nSC=0\n");
             QFile::setPermissions(d + "/vaz50.ini", {});
         },
         "vaz50.ini", true},
        {"binary file", [](const QString& d) { orvex::test::WriteBytes(d + "/vaz50.ini", QByteArray("\x01\x02\0\xff", 4)); },
         "двоичные данные", true},
        {"empty file", [](const QString& d) { orvex::test::WriteBytes(d + "/vaz50.ini", ""); }, "файл пуст", true},
        {"read-only folder without settings",
         [](const QString& d) { QFile::setPermissions(d, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther); },
         "нельзя записывать", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir root;
        const QString dir = root.filePath("config");
        QDir().mkpath(dir);
        QFile::setPermissions(root.path(), QFileDevice::Permissions(0x7777));
        QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
        orvex::test::WriteBytes(dir + "/aspects5.ini", Shipped("aspects5.ini"));
        r.make(dir);
        const QByteArray before = orvex::test::ReadBytes(dir + "/vaz50.ini");
        const TRun run = Chart(dir);
        EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.contains(dir + "/vaz50.ini")) << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(r.says))) << run.Errors.toStdString();
        EXPECT_EQ(run.Lots, shippedLots);
        if (r.kept) {
            QFile::setPermissions(dir + "/vaz50.ini.damaged", QFile::ReadOwner);
            EXPECT_EQ(orvex::test::ReadBytes(dir + "/vaz50.ini.damaged"), before);
        }
        QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    }
}

}  // namespace
