// Helpers shared by the tests of the common helpers and the place database: environment
// variables set for one test and restored after it, and small file writers.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <optional>
#include <string>

namespace orvex::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : Name(name) {
        if (const char* old = std::getenv(name)) Old = old;
        ::setenv(name, value.toLocal8Bit().constData(), 1);
    }
    ~ScopedEnv() {
        if (Old) ::setenv(Name, Old->c_str(), 1);
        else ::unsetenv(Name);
    }

private:
    const char* Name;
    std::optional<std::string> Old;
};

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A registry file with the two installation keys; an empty directory leaves that key out.
inline void WriteRegistry(const QString& path, const QString& baseDir, const QString& dataDir) {
    QByteArray text;
    if (!baseDir.isNull())
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KELM\\Base]\nNameDirectory=" + baseDir.toUtf8() + "\n";
    if (!dataDir.isNull())
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KELM\\OrvexVudir\\5.0]\nNameDirectory=" +
                dataDir.toUtf8() + "\n";
    WriteBytes(path, text);
}

}  // namespace orvex::test
