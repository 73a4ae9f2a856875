// The lines of a "NAME=value" database file found by name without decoding the file: the file is
// read once in blocks and only its names are kept, with the offset of each line, so that a
// command that looks up a place or two neither decodes nor holds the whole file; a matching line
// is read again from the file (or from memory) and decoded alone. The answers are those of the
// decoded file: the encoding is chosen for the whole file (UTF-8 when all of it is valid UTF-8, a
// leading byte-order mark dropped, else Windows-1251), lines end at every CR or LF, and names
// compare as QString::toCaseFolded does.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvex {

class TAllBaseScan {
public:
    TAllBaseScan() = default;
    // Content in memory (less than 4 GiB).
    explicit TAllBaseScan(const QByteArray& bytes);
    // An open file (less than 4 GiB), kept open to read matching lines again. A file changed
    // since it was read is read again whole into memory.
    explicit TAllBaseScan(std::unique_ptr<QFile> file);

    // The decoded lines whose name (the text before the first "=") equals name ignoring case, in
    // file order. Lines without a name or with nothing after "=" are no entries and never match.
    QStringList LinesNamed(const QString& name) const;

    // The whole file decoded.
    QString Text() const;

    // Reads the file again when it has changed since it was read (size or time of change).
    void Refresh() const;
    // How many times the content has been read again: answers given before are void.
    int Generation() const { return Reloads; }

private:
    // A line that is an entry: its offset in the content and the end of its name in Names.
    struct TEntry {
        uint32_t Line;
        uint32_t NameEnd;
    };

    // Indexes content in memory.
    void Index(const QByteArray& bytes) const;
    // Indexes the whole lines of a block at offset of the content; returns the bytes used (up to
    // the last line end, or all when last).
    qsizetype IndexLines(const char* data, qsizetype size, qint64 offset, bool last) const;
    void Finish(bool byteOrderMark) const;
    // Reads the file again into memory.
    void Reload() const;
    QByteArray LineBytes(size_t entry) const;

    QString Decode(const QByteArray& bytes) const;
    // True when the name [begin, end) folds to folded.
    bool NameMatches(const char* begin, const char* end, const QString& folded) const;

    mutable QByteArray Bytes;            // the content, unless read from File
    mutable std::unique_ptr<QFile> File;
    qint64 FileSize = 0;
    QDateTime FileModified;
    mutable std::string Names;           // every entry's name, one after the other
    mutable std::vector<TEntry> Entries;
    mutable uint32_t FirstNameStart = 0;  // past a byte-order mark
    mutable bool Utf8 = true;
    mutable int Reloads = 0;
};

}  // namespace orvex
