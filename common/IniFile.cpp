#include "IniFile.h"

// SimpleIni as a header-only template, without its wide-character converters: values are UTF-8.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Registry.h"
#include "TextEncoding.h"

namespace orvex {

namespace detail {
void (*BeforeAtomicRename)() = nullptr;
}

struct IniFile::Impl {
    QString path;
    CSimpleIniA ini{true, false, false};  // UTF-8 store, single keys, no multi-line values
    bool dirty = false;
    bool readFailed = false;  // the file exists but could not be used: never overwrite it
    QString damage;           // why, in Russian
    QString fallback;  // the file that stands in for a missing or damaged one
    QString bareName;  // a bare name's fallback is the installation's copy, looked up when needed
    QString fallbackUsed;
    // Comment lines after the last section or key: the ini parser attaches a comment to the
    // entry that follows it, so these have none and would be lost when the file is written.
    std::string trailingComments;
};

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

QString MissingFileText() { return QStringLiteral("нет файла"); }

bool IsCommentLine(QStringView trimmed) {
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The lines of a text, split at "\r\n", "\r" or "\n"; a text ending in a line break ends with an
// empty line.
std::vector<QStringView> TextLines(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        lines.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.mid(start));
    return lines;
}

// What a settings line is. Blanks are spaces and tabs: a file with other control characters was
// refused before its lines are looked at.
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView WithoutLeadingBlanks(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    return line.mid(i);
}

// Nothing, or a comment starting with ';' or '#'.
bool IsBlankOrComment(QStringView line) {
    const QStringView t = WithoutLeadingBlanks(line);
    return t.isEmpty() || t[0] == u';' || t[0] == u'#';
}

// "[name]", anything may follow the closing bracket.
bool IsSectionLine(QStringView line) {
    const QStringView t = WithoutLeadingBlanks(line);
    return t.startsWith(u'[') && t.indexOf(u']', 1) >= 0;
}

// "key=value" with a key that does not start with '=' or a blank.
bool IsKeyLine(QStringView line) {
    const QStringView t = WithoutLeadingBlanks(line);
    return !t.isEmpty() && t[0] != u'=' && t.indexOf(u'=', 1) >= 0;
}

// The comment lines after the last line that is neither blank nor a comment, blank lines before
// and after them dropped, each ended by a line break; empty when there are none or the file
// holds nothing but comments (the parser keeps those as the file's own comment).
std::string TrailingComments(const QString& text) {
    const std::vector<QStringView> lines = TextLines(text);
    qsizetype last = static_cast<qsizetype>(lines.size()) - 1;
    while (last >= 0) {
        const QStringView t = lines[last].trimmed();
        if (!t.isEmpty() && !IsCommentLine(t)) break;
        --last;
    }
    if (last < 0) return {};
    qsizetype first = last + 1, end = static_cast<qsizetype>(lines.size());
    while (first < end && lines[first].trimmed().isEmpty()) ++first;
    while (end > first && lines[end - 1].trimmed().isEmpty()) --end;
    QString out;
    for (qsizetype i = first; i < end; ++i) {
        out += lines[i];
        out += u'\n';
    }
    return Utf8(out);
}

// Decimal integer, or hexadecimal with "0x" or "$", within the int range.
bool ParseInt(const QString& raw, int& out) {
    const QString t = raw.trimmed();
    bool ok = false;
    qlonglong v;
    if (t.startsWith("0x", Qt::CaseInsensitive)) v = t.mid(2).toLongLong(&ok, 16);
    else if (t.startsWith('$')) v = t.mid(1).toLongLong(&ok, 16);
    else v = t.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

QString SettingsTextProblem(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            return QStringLiteral("в файле двоичные данные (байт %1 в строке %2)")
                .arg(b)
                .arg(bytes.left(i).count('\n') + 1);
    }
    if (EndsInsideUtf8Character(bytes)) return QStringLiteral("файл обрывается посреди символа");
    const QString text = DecodeTextLines(bytes);
    const std::vector<QStringView> lines = TextLines(text);
    bool content = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (IsBlankOrComment(line)) continue;
        if (!IsSectionLine(line) && !IsKeyLine(line))
            return QStringLiteral("строка %1 не раздел, не параметр и не комментарий: «%2»")
                .arg(i + 1)
                .arg(line.trimmed().left(40));
        content = true;
    }
    return content ? QString() : QStringLiteral("файл пуст");
}

TResult<QByteArray> ReadSettingsBytes(const QString& path) {
    using R = TResult<QByteArray>;
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        switch (errno) {
        case ENOENT: return R::Failure(MissingFileText());
        case ENOTDIR: return R::Failure(QStringLiteral("одна из папок на пути к нему - файл"));
        case EACCES: return R::Failure(QStringLiteral("нет доступа к папке"));
        default: return R::Failure(QStringLiteral("файл не читается (код ошибки %1)").arg(errno));
        }
    }
    if (S_ISDIR(st.st_mode)) return R::Failure(QStringLiteral("это папка, а не файл"));
    // Devices and pipes are never read: one could block or never end.
    if (!S_ISREG(st.st_mode)) return R::Failure(QStringLiteral("это не обычный файл"));
    if (st.st_size > MaxSettingsFileSize)
        return R::Failure(QStringLiteral("файл больше %1 МБ").arg(MaxSettingsFileSize / (1024 * 1024)));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return R::Failure(QStringLiteral("нет прав на чтение файла"));
    QByteArray bytes = f.read(MaxSettingsFileSize + 1);
    if (f.error() != QFileDevice::NoError) return R::Failure(QStringLiteral("ошибка чтения файла"));
    if (bytes.size() > MaxSettingsFileSize)
        return R::Failure(QStringLiteral("файл больше %1 МБ").arg(MaxSettingsFileSize / (1024 * 1024)));
    return bytes;
}

IniFile::IniFile(const QString& fileName, const QString& fallbackPath) : d(std::make_unique<Impl>()) {
    d->ini.SetSpaces(false);
    d->ini.SetQuotes(false);
    d->path = SettingsFilePath(fileName);
    d->fallback = fallbackPath;
    if (fallbackPath.isEmpty() && !fileName.contains('/')) d->bareName = fileName;
    const auto bytes = ReadSettingsBytes(d->path);
    if (bytes) {
        d->damage = SettingsTextProblem(*bytes);
        if (d->damage.isEmpty()) {
            LoadData(*bytes);
            return;
        }
    } else if (bytes.Error() != MissingFileText()) {
        d->damage = bytes.Error();
    }
    d->readFailed = !d->damage.isEmpty();
    LoadFallback();
}

void IniFile::LoadFallback() {
    // Missing or damaged: the installation's copy stands in, when it can be read itself.
    d->ini.Reset();
    d->trailingComments.clear();
    if (d->fallback.isEmpty() && !d->bareName.isEmpty()) d->fallback = InstalledDefaultsFile(d->bareName);
    if (d->fallback.isEmpty()) return;
    const auto standIn = ReadSettingsBytes(d->fallback);
    if (standIn && SettingsTextProblem(*standIn).isEmpty()) {
        LoadData(*standIn);
        d->fallbackUsed = d->fallback;
    }
}

void IniFile::Refuse(const QString& why) {
    d->damage = why;
    d->readFailed = true;
    LoadFallback();
}

IniFile::~IniFile() {
    if (d->dirty) UpdateFile();
}

void IniFile::LoadData(const QByteArray& bytes) {
    d->ini.Reset();
    const std::string text = Utf8(DecodeTextLines(bytes));
    d->ini.LoadData(text.data(), text.size());
    d->trailingComments = TrailingComments(QString::fromStdString(text));
    d->dirty = false;
}

QString IniFile::FileName() const { return d->path; }

const QString& IniFile::Damage() const { return d->damage; }

const QString& IniFile::FallbackUsed() const { return d->fallbackUsed; }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const char* v = d->ini.GetValue(Utf8(section).c_str(), Utf8(key).c_str(), nullptr);
    return v ? QString::fromUtf8(v) : def;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    int v;
    return ParseInt(ReadString(section, key, QString()), v) ? v : def;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double def) const {
    QString t = ReadString(section, key, QString()).trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    const QString t = ReadString(section, key, QString()).trimmed().toLower();
    int v;
    if (ParseInt(t, v)) return v != 0;
    if (t == "true" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "no" || t == "off") return false;
    return def;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Line breaks would split the value into lines that read back as other keys.
    QString v = value;
    v.replace('\r', ' ').replace('\n', ' ');
    const std::string s = Utf8(section), k = Utf8(key), val = Utf8(v);
    const char* old = d->ini.GetValue(s.c_str(), k.c_str(), nullptr);
    if (old && val == old) return;
    d->ini.SetValue(s.c_str(), k.c_str(), val.c_str());
    d->dirty = true;
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteFloat(const QString& section, const QString& key, double value) {
    // The shortest text that reads back as the same number (53.9, not 53.899999999999999).
    WriteString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const {
    return d->ini.GetSection(Utf8(section).c_str()) != nullptr;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const {
    return d->ini.GetValue(Utf8(section).c_str(), Utf8(key).c_str(), nullptr) != nullptr;
}

QStringList IniFile::Sections() const {
    CSimpleIniA::TNamesDepend names;
    d->ini.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names) out << QString::fromUtf8(n.pItem);
    return out;
}

QStringList IniFile::Keys(const QString& section) const {
    CSimpleIniA::TNamesDepend names;
    d->ini.GetAllKeys(Utf8(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names) out << QString::fromUtf8(n.pItem);
    return out;
}

void IniFile::EraseSection(const QString& section) {
    if (d->ini.Delete(Utf8(section).c_str(), nullptr)) d->dirty = true;
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
    if (d->ini.Delete(Utf8(section).c_str(), Utf8(key).c_str())) d->dirty = true;
}

QByteArray IniFile::Serialize() const {
    std::string out;
    d->ini.Save(out, false);
    if (!d->trailingComments.empty()) {
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += '\n' + d->trailingComments;
    }
    return QByteArray::fromStdString(out);
}

bool IniFile::UpdateFile() {
    if (!d->dirty) return true;
    if (d->readFailed) return false;
    const QString dir = QFileInfo(d->path).absolutePath();
    QDir().mkpath(dir);
    if (!WriteFileAtomically(d->path, Serialize())) return false;
    d->dirty = false;
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // Write through a symbolic link to the file it names, so that the link stays.
    QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray tmpl = targetName + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    bool ok = true;
    struct stat st{};
    if (::stat(targetName.constData(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else ::fchmod(fd, 0644);
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else { p += n; left -= n; }
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && detail::BeforeAtomicRename) detail::BeforeAtomicRename();
    if (ok && ::rename(tmpl.constData(), targetName.constData()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmpl.constData());
        return false;
    }
    // Make the rename itself durable.
    const QByteArray dirName = QFile::encodeName(QFileInfo(target).absolutePath());
    const int dfd = ::open(dirName.constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) { ::fsync(dfd); ::close(dfd); }
    return true;
}

}  // namespace orvex
