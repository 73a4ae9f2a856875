#include "AllBase.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <memory>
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

// The first slot to look at for a hash in a table of size slots (a power of two).
size_t SlotOf(size_t hash, size_t size) { return (hash ^ (hash >> 32)) & (size - 1); }

QStringView NameOf(const QString& line) { return QStringView(line).left(line.indexOf('=')); }

}  // namespace

bool TAllBase::SortLines(QStringList& lines) {
    std::vector<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    const QCollator collator = PlaceCollator();
    if (CollatorIsRussianCaseless(collator)) {
        // A file written in this order (the shipped one is) is taken as it stands: one
        // comparison per line instead of a sort key for every line and the sort.
        if (InOrder(lines, [&](const QString& a, const QString& b) { return collator.compare(a, b) <= 0; }))
            return false;
        std::vector<QCollatorSortKey> keys;
        keys.reserve(lines.size());
        for (const QString& l : lines) keys.push_back(collator.sortKey(l));
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    } else {
        if (InOrder(lines, [](const QString& a, const QString& b) { return FallbackKey(a) <= FallbackKey(b); }))
            return false;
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
    return true;
}

bool TAllBase::LoadFile(const QString& fileName) {
    DbFileName = fileName;
    auto f = std::make_unique<QFile>(fileName);
    if (!f->open(QIODevice::ReadOnly)) {
        LoadBytes(QByteArray());
        LoadedOk = false;
        return false;
    }
    if (f->size() >= qint64(UINT32_MAX)) {
        LoadBytes(f->readAll());
        return true;
    }
    Lines.clear();
    NameSlots.clear();
    Sorted = true;
    Scanned.clear();
    ScannedGeneration = 0;
    Unsplit.emplace(std::move(f));
    LoadedOk = true;
    return true;
}

void TAllBase::LoadBytes(const QByteArray& content) {
    Lines.clear();
    NameSlots.clear();
    Sorted = true;
    Scanned.clear();
    ScannedGeneration = 0;
    LoadedOk = true;
    // The scan keeps 32-bit offsets; a larger content is split at once.
    if (content.size() >= qsizetype(UINT32_MAX)) {
        Unsplit.reset();
        LoadText(DecodeLegacyText(content));
        return;
    }
    Unsplit.emplace(content);
}

void TAllBase::EnsureLines() const {
    if (!Unsplit) return;
    const QString text = Unsplit->Text();
    Unsplit.reset();
    Scanned.clear();
    ScannedGeneration = 0;
    LoadText(text);
}

void TAllBase::LoadText(const QString& text) const {
    Lines.clear();
    // Lines end with CR LF, CR or LF.
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype start = 0; start <= size;) {
        qsizetype end = start;
        while (end < size && chars[end] != '\r' && chars[end] != '\n') ++end;
        const QStringView line(chars + start, end - start);
        start = end + (end + 1 < size && chars[end] == '\r' && chars[end + 1] == '\n' ? 2 : 1);
        // Blank lines, lines without a name and lines with nothing after "=" carry no place
        // (a look-up of their name could never succeed, but selecting them would).
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || eq == line.size() - 1) continue;
        Lines << line.toString();
    }
    // The order is checked (and the lines sorted) only when something needs it: a look-up of a
    // name that only one line carries finds that line in any order.
    Sorted = false;
    BuildIndex();
}

void TAllBase::EnsureSorted() const {
    EnsureLines();
    if (Sorted) return;
    Sorted = true;
    if (SortLines(Lines)) BuildIndex();
}

void TAllBase::BuildIndex() const {
    NameSlots.clear();
    if (Lines.isEmpty()) return;
    size_t size = 1;
    while (size < 2 * size_t(Lines.size())) size <<= 1;
    NameSlots.assign(size, {0, -1});
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const size_t h = FoldedNameHash(NameOf(Lines[i]));
        size_t slot = SlotOf(h, size);
        while (NameSlots[slot].second >= 0) slot = (slot + 1) & (size - 1);
        NameSlots[slot] = {uint32_t(h), static_cast<int>(i)};
    }
}

int TAllBase::IndexOf(const QString& name) const {
    if (NameSlots.empty()) return -1;
    const QString key = name.toCaseFolded();
    const size_t h = FoldedNameHash(name);
    const size_t size = NameSlots.size();
    int found = -1, matches = 0;
    for (size_t slot = SlotOf(h, size); NameSlots[slot].second >= 0; slot = (slot + 1) & (size - 1)) {
        const auto& [slotHash, line] = NameSlots[slot];
        if (slotHash != uint32_t(h) || NameOf(Lines[line]).toString().toCaseFolded() != key) continue;
        if (found < 0 || line < found) found = line;
        ++matches;
    }
    // Several lines carry the name: the first in sorted order answers.
    if (matches > 1 && !Sorted) {
        EnsureSorted();
        return IndexOf(name);
    }
    return found;
}

QString TAllBase::LineNamed(const QString& name) const {
    if (Unsplit && Scanned.size() >= ScansBeforeIndex) EnsureLines();
    if (Unsplit) return ScannedLine(name);
    const int i = IndexOf(name);
    return i < 0 ? QString() : Lines[i];
}

QString TAllBase::ScannedLine(const QString& name) const {
    // Answers found before the file changed are void.
    Unsplit->Refresh();
    if (ScannedGeneration != Unsplit->Generation()) Scanned.clear(), ScannedGeneration = Unsplit->Generation();
    const QString key = name.toCaseFolded();
    if (const auto known = Scanned.constFind(key); known != Scanned.cend()) return *known;
    QStringList lines = Unsplit->LinesNamed(name);
    if (ScannedGeneration != Unsplit->Generation()) Scanned.clear(), ScannedGeneration = Unsplit->Generation();
    // Several lines carry the name: the first in sorted order answers, as in the sorted list.
    if (lines.size() > 1) SortLines(lines);
    const QString line = lines.isEmpty() ? QString() : lines.front();
    Scanned.insert(key, line);
    return line;
}

QString TAllBase::GetValue(const QString& name) const {
    const QString line = LineNamed(name);
    return line.isEmpty() ? QString() : line.mid(line.indexOf('=') + 1);
}

void TAllBase::SelectByIndex(int index) {
    EnsureLines();
    if (index < 0 || index >= Lines.size()) return;
    EnsureSorted();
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
    EnsureSorted();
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
    const QString line = LineNamed(name);
    return line.isEmpty() ? QString() : line.left(line.indexOf('='));
}

}  // namespace orvex
