// Small place databases written for the tests, in the file's own encoding (Windows-1251).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace orvex::test {

inline QByteArray Cp1251(const QString& text) {
    QStringEncoder enc("windows-1251");
    return enc.encode(text);
}

// Lines joined with CR LF, as the shipped file is.
inline QByteArray CityFile(const QStringList& lines) {
    return Cp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace orvex::test
