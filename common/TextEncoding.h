// Decoding of text files brought over from the original platform: UTF-8 when the bytes are valid
// UTF-8 (a leading byte-order mark is dropped), otherwise Windows-1251.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvex {

bool IsValidUtf8(const QByteArray& bytes);
QString DecodeWindows1251(const QByteArray& bytes);
QString DecodeLegacyText(const QByteArray& bytes);

// Windows-1251 through the program's own table, used when Qt has no codec for it.
QString DecodeWindows1251ByTable(const QByteArray& bytes);

}  // namespace orvex
