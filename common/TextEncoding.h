// Decoding of text files brought over from the original platform: UTF-8 when the bytes are valid
// UTF-8 (a leading byte-order mark is dropped), otherwise Windows-1251.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvex {

bool IsValidUtf8(const QByteArray& bytes);
QString DecodeWindows1251(const QByteArray& bytes);
QString DecodeLegacyText(const QByteArray& bytes);

// Text whose lines may be in different encodings (a file of the original platform edited with a
// UTF-8 editor): each line is UTF-8 when its bytes are valid UTF-8, Windows-1251 otherwise. A
// leading byte-order mark is dropped.
QString DecodeTextLines(const QByteArray& bytes);

// True when the bytes end inside a UTF-8 character whose line is otherwise valid UTF-8: a file
// cut off in the middle of a character.
bool EndsInsideUtf8Character(const QByteArray& bytes);

// Windows-1251 through the program's own table, used when Qt has no codec for it.
QString DecodeWindows1251ByTable(const QByteArray& bytes);

}  // namespace orvex
