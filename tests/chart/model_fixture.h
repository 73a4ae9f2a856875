// Test files for the chart model: a settings folder and a data directory of the test's own in a
// temporary folder. The data directory links the real star catalogue (the build's data folder,
// else Debian's) so that the engine's fixstar finds it there.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <vector>

#include "OrbFile.h"
#include "Registry.h"
#include "Superman.h"

// The build's data directory: $ORVEX_DATA_DIR, else the one the registry file names (the
// registry beside the test program when $ORVEX_REGISTRY is not set either).
inline QString InstalledDataDir() {
    const QString env = qEnvironmentVariable("ORVEX_DATA_DIR");
    if (!env.isEmpty()) return env;
    const auto key = orvex::TryOpenInstallKey(orvex::KeyData);
    return key ? key->ReadString(QStringLiteral("NameDirectory")) : QString();
}

class TModelFiles {
public:
    TModelFiles() {
        QDir root(Root.path());
        root.mkpath(QStringLiteral("config"));
        root.mkpath(QStringLiteral("data"));
        // The engine's data files (star catalogue, point tables) are linked; the files under test
        // ("aspect.asp", "defaults/") are the test's own.
        const QDir installed(InstalledDataDir());
        for (const QFileInfo& f : installed.entryInfoList(QDir::Files)) {
            if (f.fileName() == QLatin1String("aspect.asp")) continue;
            QFile::link(f.absoluteFilePath(), QDir(Data()).filePath(f.fileName()));
        }
        const QString catalogue = QDir(Data()).filePath(QStringLiteral("sefstars.txt"));
        if (!QFile::exists(catalogue)) QFile::link(QStringLiteral("/usr/share/libswe/ephe/sefstars.txt"), catalogue);
    }

    QString Config() const { return Root.path() + QStringLiteral("/config"); }
    QString Data() const { return Root.path() + QStringLiteral("/data"); }

    void WriteConfig(const QString& name, const QByteArray& bytes) const { Write(Config(), name, bytes); }
    void WriteData(const QString& name, const QByteArray& bytes) const { Write(Data(), name, bytes); }
    QByteArray ReadConfig(const QString& name) const {
        QFile f(QDir(Config()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Start-up at 2000-01-01 12:00 UTC unless told otherwise, so that nothing depends on the clock
    // or on the computer's zone.
    TManSetup Setup(const QDateTime& now = QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0), Qt::UTC)) const {
        TManSetup s;
        s.ConfigDir = Config();
        s.DataDir = Data();
        s.ScreenWidth = 1024;
        s.PanelWidth = 800;
        s.PanelHeight = 600;
        s.Now = now;
        return s;
    }

private:
    static void Write(const QString& dir, const QString& name, const QByteArray& bytes) {
        QDir(dir).mkpath(QFileInfo(name).path());
        QFile f(QDir(dir).filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }

    QTemporaryDir Root;
};

// Bodies 101..120 visible and in aspects, cusps in aspects, stars off: the usual fixture.
inline QByteArray ObjectSections(bool visible = true, bool inAspects = true) {
    QByteArray s;
    for (int id = 101; id <= 120; ++id)
        s += "[Obj" + QByteArray::number(id) + "]\nName=obj" + QByteArray::number(id) +
             "\nVisible=" + (visible ? "1" : "0") + "\nAspect=" + (inAspects ? "1" : "0") + "\n";
    for (int id = 201; id <= 212; ++id)
        s += "[Obj" + QByteArray::number(id) + "]\nName=cusp" + QByteArray::number(id) +
             "\nAspect=" + (inAspects ? "1" : "0") + "\n";
    return s;
}

// An orb table with the same orb (minutes) in every column and category.
inline TOrbTable UniformOrbs(int minutes) {
    TOrbTable t{};
    for (auto& column : t)
        for (auto& category : column) category[0] = category[1] = static_cast<int16_t>(minutes);
    return t;
}
