// The program's ini service: text, integer, floating and Boolean values by section and key, with
// defaults. Sections and keys are matched without regard to case (ASCII letters); sections are
// listed in file order; Booleans are written as 1 and 0; sections, keys and comments this program
// does not know are kept when the file is written back. Files are written in UTF-8; each line
// read is UTF-8 where it is valid UTF-8 and Windows-1251 otherwise. Writing replaces the file
// atomically (temporary file + rename).
//
// A file that cannot be used (unreadable, not a regular file, larger than MaxSettingsFileSize,
// empty, binary, cut off, or with a line that is neither a section, a key nor a comment) is never
// taken as if it were empty and never written over: Damage() says what is wrong with it, and the
// content comes from the fallback file (the installation's default) instead.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "Result.h"

namespace orvex {

class IniFile {
public:
    // A bare file name ("vaz50.ini") lands in the settings folder (see SettingsFilePath) and
    // falls back on the installation's defaults/<name>; a name with a directory part is used as
    // given, with the fallback given (none when empty). A missing file reads as its fallback.
    explicit IniFile(const QString& fileName, const QString& fallbackPath = QString());
    // Writes pending changes (UpdateFile) so that every write reaches the disk, as with an ini
    // service that writes through.
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Replaces the content with the given file bytes (used by tests and fuzzing).
    void LoadData(const QByteArray& bytes);
    // The full path of the file.
    QString FileName() const;
    // Empty when the file was read as it stands or does not exist; otherwise why it cannot be
    // used, in Russian ("файл пуст"). The file is then left as it is: UpdateFile never writes it.
    const QString& Damage() const;
    // The fallback file whose content stands in for a missing or damaged file; empty when there
    // was none to read.
    const QString& FallbackUsed() const;
    // Refuses the file for a reason found by the caller (content this program cannot use): as
    // with a damaged file, the fallback's content stands in and the file is never written.
    void Refuse(const QString& why);

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal integer; "0x"-prefixed hexadecimal is accepted too. Unreadable text gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Decimal number with "." (a "," is accepted as well). Unreadable or non-finite gives def.
    double ReadFloat(const QString& section, const QString& key, double def) const;
    // "0" is false, any other integer true; "true"/"false"/"yes"/"no" are read as well.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteFloat(const QString& section, const QString& key, double value);
    void WriteBool(const QString& section, const QString& key, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList Sections() const;                        // in file order
    QStringList Keys(const QString& section) const;      // in file order
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes the file atomically when something changed. Returns false (the old file intact)
    // when the file could not be written.
    bool UpdateFile();

    // The file as it would be written (UTF-8).
    QByteArray Serialize() const;

private:
    void LoadFallback();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Settings files beyond this size are refused as damaged rather than parsed.
inline constexpr qint64 MaxSettingsFileSize = 10 * 1024 * 1024;

// Why the bytes cannot be a settings file (empty, binary, cut off inside a character, a line
// that is neither a section, a key nor a comment), or an empty text when they can.
QString SettingsTextProblem(const QByteArray& bytes);

// The bytes of a settings file, or why it cannot be used (missing files included: "нет файла").
// Only regular files up to MaxSettingsFileSize are read.
TResult<QByteArray> ReadSettingsBytes(const QString& path);

// Replaces the file at path with bytes: the bytes go to a temporary file in the same folder,
// are flushed to disk, and the temporary file is renamed over the target. On any failure the
// old file stays as it was and false is returned.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

namespace detail {
// Called between flushing the temporary file and renaming it; tests use it to interrupt a write.
extern void (*BeforeAtomicRename)();
}  // namespace detail

}  // namespace orvex
