#include "AllBase.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

#include "TextEncoding.h"

namespace orvex {

TAllBase::~TAllBase() = default;

namespace {

// The common (root) collation: Cyrillic letters in the order of the Russian alphabet (Ё with Е),
// case ignored, and Latin names ahead of Cyrillic ones as in character-code order. The Russian
// tailoring would move Cyrillic ahead of Latin, which breaks the place dialog's search: it walks
// the sorted list from the top comparing character codes, so a Latin prefix would stop on the
// first Cyrillic name. The fallback order below keeps Latin first as well.
QCollator PlaceCollator() {
    QCollator c{QLocale(QLocale::English, QLocale::UnitedStates)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    return c;
}

// Qt may be built without a collation library, in which case QCollator uses the C library's
// collation, which is a plain code comparison without the Russian locale installed. The check
// looks at what collation is actually in effect.
bool CollatorIsRussianCaseless(const QCollator& c) {
    return c.compare(QStringLiteral("абв"), QStringLiteral("АБВ")) == 0 &&
           c.compare(QStringLiteral("ё"), QStringLiteral("Ж")) < 0 &&
           c.compare(QStringLiteral("е"), QStringLiteral("Ё")) < 0 &&
           c.compare(QStringLiteral("б"), QStringLiteral("В")) < 0;
}

// The fallback order: case-folded, Ё right after Е, then code order.
QString FallbackKey(const QString& s) {
    QString k = s.toCaseFolded();
    for (QChar& ch : k) {
        const char16_t u = ch.unicode();
        if (u >= 0x0430 && u <= 0x0435) ch = QChar(char16_t(u * 2));         // а..е
        else if (u == 0x0451) ch = QChar(char16_t(0x0435 * 2 + 1));          // ё after е
        else if (u >= 0x0436 && u <= 0x044F) ch = QChar(char16_t(u * 2));    // ж..я
    }
    return k;
}

// True when every line is in order with the next one: a stable sort would leave them as they
// are.
template <typename NotAfter>
bool InOrder(const QStringList& lines, NotAfter notAfter) {
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!notAfter(lines[i - 1], lines[i])) return false;
    return true;
}

// Hash of the case-folded form of a name, folding ASCII and Cyrillic letters on the way (their
// folding is one code unit for one); any other character hashes the folded copy instead.
size_t FoldedNameHash(QStringView name) {
    constexpr size_t Basis = 14695981039346656037ull, Prime = 1099511628211ull;
    size_t h = Basis;
    for (const QChar ch : name) {
        char16_t u = ch.unicode();
        if (u < 0x80) {
            if (u >= 'A' && u <= 'Z') u = char16_t(u + 0x20);
        } else if (u >= 0x0400 && u < 0x0500) {
            u = char16_t(QChar::toCaseFolded(char32_t(u)));
        } else {
            h = Basis;
            for (const QChar f : name.toString().toCaseFolded()) h = (h ^ f.unicode()) * Prime;
            return h;
        }
        h = (h ^ u) * Prime;
    }
    return h;
}

QStringView NameOf(const QString& line) { return QStringView(line).left(line.indexOf('=')); }

}  // namespace

void TAllBase::SortLines(QStringList& lines) {
    std::vector<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    const QCollator collator = PlaceCollator();
    if (CollatorIsRussianCaseless(collator)) {
        // A file written in this order (the shipped one is) is taken as it stands: one
        // comparison per line instead of a sort key for every line and the sort.
        if (InOrder(lines, [&](const QString& a, const QString& b) { return collator.compare(a, b) <= 0; }))
            return;
        std::vector<QCollatorSortKey> keys;
        keys.reserve(lines.size());
        for (const QString& l : lines) keys.push_back(collator.sortKey(l));
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    } else {
        if (InOrder(lines, [](const QString& a, const QString& b) { return FallbackKey(a) <= FallbackKey(b); }))
            return;
        QStringList keys;
        keys.reserve(lines.size());
        for (const QString& l : lines) keys << FallbackKey(l);
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    }
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const qsizetype i : order) sorted << lines[i];
    lines = std::move(sorted);
}

bool TAllBase::LoadFile(const QString& fileName) {
    DbFileName = fileName;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        LoadText(QString());
        LoadedOk = false;
        return false;
    }
    LoadText(DecodeLegacyText(f.readAll()));
    return true;
}

void TAllBase::LoadText(const QString& text) {
    Lines.clear();
    // Lines end with CR LF, CR or LF.
    const qsizetype size = text.size();
    for (qsizetype start = 0; start <= size;) {
        qsizetype end = start;
        while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        start = end + (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        // Blank lines, lines without a name and lines with nothing after "=" carry no place
        // (a look-up of their name could never succeed, but selecting them would).
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || eq == line.size() - 1) continue;
        Lines << line.toString();
    }
    SortLines(Lines);
    BuildIndex();
    LoadedOk = true;
}

void TAllBase::BuildIndex() {
    ByNameHash.clear();
    ByNameHash.reserve(Lines.size());
    for (qsizetype i = 0; i < Lines.size(); ++i)
        ByNameHash.emplace_back(FoldedNameHash(NameOf(Lines[i])), static_cast<int>(i));
    std::sort(ByNameHash.begin(), ByNameHash.end());
}

int TAllBase::IndexOf(const QString& name) const {
    const QString key = name.toCaseFolded();
    const size_t h = FoldedNameHash(name);
    for (auto it = std::lower_bound(ByNameHash.begin(), ByNameHash.end(), std::pair<size_t, int>(h, -1));
         it != ByNameHash.end() && it->first == h; ++it)
        if (NameOf(Lines[it->second]).toString().toCaseFolded() == key) return it->second;
    return -1;
}

QString TAllBase::GetValue(const QString& name) const {
    const int i = IndexOf(name);
    if (i < 0) return QString();
    return Lines[i].mid(Lines[i].indexOf('=') + 1);
}

void TAllBase::SelectByIndex(int index) {
    if (index < 0 || index >= Lines.size()) return;
    const QString& line = Lines[index];
    const qsizetype eq = line.indexOf('=');
    SetCurrent(line.left(eq), line.mid(eq + 1));
}

bool TAllBase::Find(const QString& name) {
    const QString value = GetValue(name);
    if (value.isEmpty()) return false;
    SetCurrent(name, value);
    return true;
}

QStringList TAllBase::GetNames() const {
    QStringList names;
    names.reserve(Lines.size());
    for (const QString& line : Lines) names << line.left(line.indexOf('='));
    return names;
}

QString TAllBase::LoadError() const {
    QString text;
    if (!LoadedOk) ErrorText(1, text);
    return text;
}

QString TAllBase::StoredName(const QString& name) const {
    const int i = IndexOf(name);
    return i < 0 ? QString() : Lines[i].left(Lines[i].indexOf('='));
}

}  // namespace orvex
