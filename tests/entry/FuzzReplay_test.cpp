// Replays the fuzz seeds (and the inputs kept from earlier fuzzing) through the fuzz targets, so
// that their properties are checked on every build, with or without clang.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzTargets.h"

namespace {

void Replay(const char* folder, int (*target)(const uint8_t*, size_t)) {
    const QDir dir(QStringLiteral(ORVEX_FUZZ_SEEDS "/") + folder);
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(name.toStdString());
        target(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
}

TEST(FuzzReplay, CityDbmSeeds) { Replay("CityDbm", orvex::fuzz::CityDbm); }
TEST(FuzzReplay, IniSeeds) { Replay("Ini", orvex::fuzz::Ini); }

}  // namespace
