// The installation's registry keys and the folders derived from them.
//
// The registry is an ini-format file whose section names are key paths under
// HKEY_LOCAL_MACHINE, e.g. [HKEY_LOCAL_MACHINE\SOFTWARE\KELM\Base] with NameDirectory=/path/.
// It is looked up in $ORVEX_REGISTRY, else a registry.ini beside the running executable (a run
// from the build tree), else /etc/KELM/registry.ini. It is only read, never written.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "Result.h"

namespace orvex {

// Kinds of installation key: 1 = SOFTWARE\KELM\Base (the database directory),
// 2 = SOFTWARE\KELM\OrvexVudir\5.0 (the data directory, also the ephemeris path).
enum InstallKeyKind { KeyBase = 1, KeyData = 2 };

// One opened key: its values, read-only. Names are matched without regard to case.
class TInstallKey {
public:
    TInstallKey() = default;
    explicit TInstallKey(QHash<QString, QString> values) : Values(std::move(values)) {}
    // The value, or an empty text when the key has no such value.
    QString ReadString(const QString& name) const;
    bool ValueExists(const QString& name) const;

private:
    QHash<QString, QString> Values;  // keyed by lower-case name
};

// The path of the registry file that would be read (it may not exist).
QString RegistryFilePath();

// The key path below HKEY_LOCAL_MACHINE for a kind, e.g. "SOFTWARE\KELM\Base".
QString InstallKeyPath(int kind);

// Opens the key without side effects; nullopt when the registry file or the key is missing.
std::optional<TInstallKey> TryOpenInstallKey(int kind);

// The message shown when the key of that kind is missing, e.g. "Некорректная работа. Требуется
// повторная установка программы на компьютер!!!" for kind 2.
QString InstallKeyMissingText(int kind);

// Opens the key; when it is missing, the failure carries InstallKeyMissingText (the program
// shows it and ends with exit status 1).
TResult<TInstallKey> OpenInstallKey(int kind);

// "NameDirectory" of kind 2, ending with '/'. Missing key or an empty value: the failure carries
// the message of kind 2.
TResult<QString> DataDirectory();

// The folder of bare-named settings files: $ORVEX_CONFIG_DIR, else $XDG_CONFIG_HOME/orvex, else
// ~/.config/orvex. Not created here.
QString SettingsDirectory();

// The installation's shipped copy of a settings file: <data directory>/defaults/<name>; empty
// when the data directory is not known (the file itself may not exist).
QString InstalledDefaultsFile(const QString& fileName);

// For a bare file name: its path in the settings folder (Folder, else SettingsDirectory()); when
// the file does not exist there yet and the data directory has defaults/<name>, it is first
// copied from there (the folder is created as needed). A name with a directory part is returned
// unchanged. The defaults are looked up only when the file is missing, so no registry is needed
// once the settings exist.
QString SettingsFilePath(const QString& fileName, const QString& Folder = QString());

}  // namespace orvex
