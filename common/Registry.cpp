#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "IniFile.h"

namespace orvex {

QString TInstallKey::ReadString(const QString& name) const {
    return Values.value(name.toLower());
}

bool TInstallKey::ValueExists(const QString& name) const {
    return Values.contains(name.toLower());
}

namespace {

QString ExecutableDirectory() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return QString();
    return QFileInfo(QFile::decodeName(QByteArray(buf, static_cast<int>(n)))).absolutePath();
}

}  // namespace

QString RegistryFilePath() {
    const QByteArray env = qgetenv("ORVEX_REGISTRY");
    if (!env.isEmpty()) return QFile::decodeName(env);
    const QString beside = ExecutableDirectory() + "/registry.ini";
    if (QFileInfo(beside).isFile()) return beside;
    return QStringLiteral("/etc/KELM/registry.ini");
}

QString InstallKeyPath(int kind) {
    return kind == KeyBase ? QStringLiteral("SOFTWARE\\KELM\\Base")
                           : QStringLiteral("SOFTWARE\\KELM\\OrvexVudir\\5.0");
}

std::optional<TInstallKey> TryOpenInstallKey(int kind) {
    if (kind != KeyBase && kind != KeyData) return std::nullopt;
    const QString path = RegistryFilePath();
    if (!QFileInfo(path).isFile()) return std::nullopt;
    const IniFile reg(QFileInfo(path).absoluteFilePath());  // never taken for a settings name
    const QString section = "HKEY_LOCAL_MACHINE\\" + InstallKeyPath(kind);
    if (!reg.SectionExists(section)) return std::nullopt;
    QHash<QString, QString> values;
    for (const QString& key : reg.Keys(section))
        values.insert(key.toLower(), reg.ReadString(section, key, QString()));
    return TInstallKey(std::move(values));
}

QString InstallKeyMissingText(int kind) {
    const QString head = kind == KeyBase ? QStringLiteral("Отсутсвует указатель на базы данных")
                                         : QStringLiteral("Некорректная работа");
    return head + QStringLiteral(". Требуется повторная установка программы на компьютер!!!");
}

TResult<TInstallKey> OpenInstallKey(int kind) {
    if (auto key = TryOpenInstallKey(kind)) return *key;
    return TResult<TInstallKey>::Failure(InstallKeyMissingText(kind));
}

TResult<QString> DataDirectory() {
    const auto key = TryOpenInstallKey(KeyData);
    QString dir = key ? key->ReadString("NameDirectory") : QString();
    if (dir.isEmpty()) return TResult<QString>::Failure(InstallKeyMissingText(KeyData));
    if (!dir.endsWith('/')) dir += '/';
    return dir;
}

QString SettingsDirectory() {
    const QByteArray own = qgetenv("ORVEX_CONFIG_DIR");
    if (!own.isEmpty()) return QFile::decodeName(own);
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (!xdg.isEmpty()) return QFile::decodeName(xdg) + "/orvex";
    return QDir::homePath() + "/.config/orvex";
}

QString SettingsFilePath(const QString& fileName, const QString& Folder) {
    if (fileName.contains('/')) return fileName;
    const QString dir = Folder.isEmpty() ? SettingsDirectory() : Folder;
    const QString path = dir + '/' + fileName;
    if (QFileInfo::exists(path)) return path;
    // First use: seed the file from the installation's shipped settings, when there are any.
    const QString source = InstalledDefaultsFile(fileName);
    if (!source.isEmpty() && QFileInfo(source).isFile() && QDir().mkpath(dir)) {
        QFile::copy(source, path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return path;
}

QString InstalledDefaultsFile(const QString& fileName) {
    const auto key = TryOpenInstallKey(KeyData);
    QString data = key ? key->ReadString("NameDirectory") : QString();
    if (data.isEmpty()) return QString();
    if (!data.endsWith('/')) data += '/';
    return data + "defaults/" + fileName;
}

}  // namespace orvex
