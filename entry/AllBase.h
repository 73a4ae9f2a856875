// The base of the program's text databases: a list of "NAME=value" lines read whole from one
// file, sorted ignoring case in Russian alphabetical order, looked up by name (the first match in
// sorted order wins). The file is decoded and split into lines only when something needs them all
// (the names, a line by number); until then a look-up searches the names read from the file and
// reads the lines of its name again, so that a command that looks up a place or two neither
// decodes nor holds the whole file.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "AllBaseScan.h"
#include "Registry.h"

namespace orvex {

class TAllBase {
public:
    virtual ~TAllBase();
    TAllBase(const TAllBase&) = delete;
    TAllBase& operator=(const TAllBase&) = delete;

    // The message text of an error code; codes the database does not know leave text as it was.
    virtual void ErrorText(int code, QString& text) const = 0;
    virtual QString CurrentName() const = 0;
    // Makes name and the value split into its fields the current record.
    virtual void SetCurrent(const QString& name, const QString& value) = 0;
    // The value of name: the current record's when name equals the current name exactly (and is
    // not empty), else that of the first line in sorted order whose name equals name ignoring
    // case, else empty.
    virtual QString GetValue(const QString& name) const;
    // The database file named by the opened key, or the message why the key names none.
    virtual TResult<QString> LocateFile(const TInstallKey& key) const = 0;
    // Line i (0-based, sorted order) becomes the current record; out of range does nothing.
    virtual void SelectByIndex(int index);

    // GetValue, and when not empty SetCurrent(name as passed, value). False keeps the record.
    bool Find(const QString& name);
    // The names of all lines, in sorted order.
    QStringList GetNames() const;
    // The name of the first line matching name ignoring case, as written in the file; empty
    // when there is none.
    QString StoredName(const QString& name) const;

    int Count() const {
        EnsureLines();
        return Lines.size();
    }
    QString FileName() const { return DbFileName; }
    // The sorted lines.
    const QStringList& SortedLines() const {
        EnsureLines();
        EnsureSorted();
        return Lines;
    }
    // True once the file has been split into its lines; look-ups before that search its names.
    bool LinesSplit() const { return !Unsplit; }
    // False when the file could not be read at the last load.
    bool Loaded() const { return LoadedOk; }
    // Why the file could not be read (the message of ErrorText(1)); empty when it was read.
    QString LoadError() const;

    // Sorting order of the lines: Russian alphabetical order ignoring case, Latin names first
    // (ties keep file order). False when the lines were in that order already.
    static bool SortLines(QStringList& lines);

protected:
    TAllBase() = default;
    TAllBase(TAllBase&&) = default;
    // Reads the file (Windows-1251 or UTF-8; CR LF, CR or LF) for its names and keeps it open; the
    // lines are split and indexed when first needed, and sorted when first needed in order. A file
    // changed meanwhile is read again.
    // False when it cannot be read: the database is then empty and Loaded() false. No message:
    // the owner decides whether and how to tell the user.
    bool LoadFile(const QString& fileName);
    // Loads file content already in memory, by the same rules.
    void LoadBytes(const QByteArray& content);

    mutable QStringList Lines;  // in file order until sorted
    QString DbFileName;

private:
    // Splits the file's text into lines and indexes them, unless done.
    void EnsureLines() const;
    void LoadText(const QString& text) const;
    void BuildIndex() const;
    // Sorts the lines unless done since the load.
    void EnsureSorted() const;
    int IndexOf(const QString& name) const;
    // The line that answers a look-up of name; empty when none does.
    QString LineNamed(const QString& name) const;
    QString ScannedLine(const QString& name) const;

    // Open addressing by the hash of the case-folded name: (low half of the hash, line), line -1
    // in an empty slot. A look-up folds only the names that share its hash.
    mutable std::vector<std::pair<uint32_t, int>> NameSlots;
    mutable bool Sorted = true;
    bool LoadedOk = false;

    // The file not yet split into lines, and the lines its look-ups found by case-folded name (an
    // empty line for none) since it was last read. Many different names are looked up faster in the index: after
    // ScansBeforeIndex of them the lines are split.
    mutable std::optional<TAllBaseScan> Unsplit;
    mutable QHash<QString, QString> Scanned;
    mutable int ScannedGeneration = 0;
    static constexpr int ScansBeforeIndex = 32;
};

}  // namespace orvex
