// A file is written whole or not at all: failures leave the target as it was, no temporary file
// behind, and one Russian text that says why.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "WholeFile.h"

namespace {

using orvex::WriteWholeFile;

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes n bytes in pieces, as an encoder would.
auto Bytes(qint64 n) {
    return [n](QIODevice& out) {
        const QByteArray piece(4096, 'x');
        for (qint64 done = 0; done < n; done += piece.size())
            if (out.write(piece.constData(), std::min<qint64>(piece.size(), n - done)) < 0) return false;
        return true;
    };
}

TEST(WholeFile, ReplacesTheTargetOnlyWhenEverythingWasWritten) {
    QTemporaryDir dir;
    const QString target = dir.filePath("chart.pdf");
    QString error;
    ASSERT_TRUE(WriteWholeFile(target, Bytes(10000), error)) << error.toStdString();
    EXPECT_EQ(Read(target).size(), 10000);
    // The content could not be built: the earlier file stays.
    EXPECT_FALSE(WriteWholeFile(target, [](QIODevice& out) { out.write("half"); return false; }, error));
    EXPECT_EQ(Read(target).size(), 10000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.pdf"});
}

TEST(WholeFile, BadTargetsGiveOneRussianTextAndNoFile) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder");
    struct Row {
        QString path;
        const char* why;
    };
    const Row rows[] = {
        {dir.filePath("missing/chart.pdf"), "папки"},
        {dir.filePath("folder"), "это папка"},
        {QString(), "не указано имя файла"},
    };
    for (const Row& r : rows) {
        QString error;
        EXPECT_FALSE(WriteWholeFile(r.path, Bytes(100), error)) << r.path.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось записать файл"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.why))) << error.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
    EXPECT_TRUE(QDir(dir.filePath("folder")).isEmpty());
}

// A device is written to, never replaced by a file renamed over it.
TEST(WholeFile, ADeviceIsWrittenNotReplaced) {
    QString error;
    EXPECT_TRUE(WriteWholeFile(QStringLiteral("/dev/null"), Bytes(5000), error)) << error.toStdString();
    EXPECT_FALSE(WriteWholeFile(QStringLiteral("/dev/full"), Bytes(5000), error));
    EXPECT_TRUE(error.contains(QStringLiteral("места на диске"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()) << "still a device";
}

TEST(WholeFile, AFolderWithoutWritePermission) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    EXPECT_FALSE(WriteWholeFile(dir.filePath("chart.svg"), Bytes(100), error));
    EXPECT_TRUE(error.contains(QStringLiteral("нет права на запись"))) << error.toStdString();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A disk that fills up part-way: the process may write no more than 64 KB into any one file.
TEST(WholeFile, ADiskThatFillsUpLeavesTheOldFileAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("chart.png");
    QString error;
    ASSERT_TRUE(WriteWholeFile(target, Bytes(1000), error));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of the signal
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteWholeFile(target, Bytes(1000000), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QStringLiteral("места на диске"))) << error.toStdString();
    EXPECT_EQ(Read(target).size(), 1000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.png"});
}

}  // namespace
