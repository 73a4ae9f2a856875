#include "WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvex {

bool WriteWholeFile(const QString& Path, const std::function<bool(QIODevice&)>& Write, QString& Error) {
    const QString shown = QDir::toNativeSeparators(Path);
    const QFileInfo target(Path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    const auto fail = [&](const QString& why) {
        Error = QStringLiteral("Не удалось записать файл %1: %2").arg(shown, why);
        return false;
    };
    if (Path.isEmpty()) return fail(QStringLiteral("не указано имя файла"));
    if (!target.absoluteDir().exists()) return fail(QStringLiteral("папки %1 нет").arg(folder));
    if (target.isDir()) return fail(QStringLiteral("это папка"));
    // The content is built in memory first: an encoder that meets a failing file mid-way
    // reports it in English by itself, and the failure here is the program's to report.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !Write(buffer)) return fail(QStringLiteral("содержимое не удалось построить"));
    const QString full = QStringLiteral("не хватило места на диске или запись прервана");
    // A device or a pipe (/dev/stdout, /dev/full) is written to as it is: renaming a finished
    // file over it would replace the device itself.
    if (target.exists() && !target.isFile()) {
        QFile device(Path);
        if (!device.open(QIODevice::WriteOnly)) return fail(QStringLiteral("его нельзя открыть для записи"));
        if (device.write(bytes) != bytes.size() || !device.flush()) return fail(full);
        return true;
    }
    QSaveFile file(Path);
    // Never fall back to writing the target itself: a failure must leave it as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (!QFileInfo(target.absolutePath()).isWritable() || file.error() == QFileDevice::PermissionsError)
            return fail(QStringLiteral("нет права на запись в папку %1").arg(folder));
        return fail(QStringLiteral("файл нельзя создать в папке %1").arg(folder));
    }
    // A write that fails part-way (a full disk, a size limit) makes the commit fail, and the
    // commit then removes the temporary file.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return fail(full);
    }
    if (!file.commit()) return fail(full);
    return true;
}

}  // namespace orvex
