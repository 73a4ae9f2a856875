// The lines of a "NAME=value" database file found by name in the file's bytes, without decoding
// the file: a command that looks up one or two places reads the file once and decodes only the
// lines whose name matches. The answers are those of the decoded file: the encoding is chosen for
// the whole file (UTF-8 when all of it is valid UTF-8, a leading byte-order mark dropped, else
// Windows-1251), lines end at every CR or LF, and names compare as QString::toCaseFolded does.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace orvex {

class TAllBaseScan {
public:
    TAllBaseScan() = default;
    explicit TAllBaseScan(const QByteArray& bytes);

    // The decoded lines whose name (the text before the first "=") equals name ignoring case, in
    // file order. Lines without a name or with nothing after "=" are no entries and never match.
    QStringList LinesNamed(const QString& name) const;

    // The whole file decoded.
    QString Text() const;

private:
    QString Decode(const char* begin, const char* end) const;
    // True when the name starting at begin (ended by "=") folds to folded; false when the line
    // ends first. end: the end of the file.
    bool NameMatches(const char* begin, const char* end, const QString& folded) const;

    QByteArray Bytes;
    qsizetype Start = 0;  // past a UTF-8 byte-order mark
    bool Utf8 = false;
    // The offsets of the lines that have a name, known after the first look-up.
    mutable std::vector<uint32_t> Starts;
    mutable bool StartsKnown = false;
};

}  // namespace orvex
