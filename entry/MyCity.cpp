#include "MyCity.h"

#include <QSet>
#include <cmath>

#include "Texts.h"

namespace orvex {

namespace {

// A whole number written with an optional sign and ASCII digits (blanks around allowed).
std::optional<int> StrictInt(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (qsizetype i = (t[0] == '+' || t[0] == '-') ? 1 : 0; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A zone correction: decimal number with "." or ",", finite.
std::optional<double> CorrectionNumber(const QString& text) {
    QString t = text.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > MaxZoneCorrection) return std::nullopt;
    return v;
}

}  // namespace

TMyPlace SplitPlaceValue(const QString& name, const QString& value) {
    TMyPlace p;
    p.Name = name;
    QString rest = value;
    p.Longitude = SplitFirst('^', rest);
    p.Latitude = SplitFirst('^', rest);
    p.Corrections = SplitFirst('^', rest);
    p.Reference = SplitFirst('^', rest);
    return p;
}

std::optional<double> CorrectionOn(const QString& corrections, int year, int month, int day) {
    QString rest = corrections;
    QString chosen = QStringLiteral("0");
    while (rest.size() > 1) {
        QString entry;
        const qsizetype bar = rest.indexOf('|');
        if (bar < 0) {
            // The last entry lacks its closing "|": it is read once, as the last one.
            entry = rest;
            rest.clear();
        } else {
            entry = rest.left(bar);
            rest.remove(0, bar + 1);
        }
        QString dateText = SplitFirst('~', entry);
        const QString correction = entry;
        const auto d = StrictInt(SplitFirst('.', dateText));
        const auto m = StrictInt(SplitFirst('.', dateText));
        const auto y = StrictInt(dateText);
        if (!d || !m || !y || !IsValidCivilDate(*y, *m, *d)) return std::nullopt;
        if (std::tie(*y, *m, *d) > std::tie(year, month, day)) break;
        chosen = correction;
    }
    return CorrectionNumber(chosen);
}

std::optional<double> CoordinateDegrees(const QString& text) {
    QString t = text.trimmed();
    const bool negative = t.startsWith('-');
    if (negative) t.remove(0, 1);
    const qsizetype degreeSign = t.indexOf(QChar(0x00B0));
    if (degreeSign < 0) return std::nullopt;
    const auto deg = StrictInt(t.left(degreeSign));
    t.remove(0, degreeSign + 1);
    int minutes = 0, seconds = 0;
    if (t.size() > 1) {
        const qsizetype apostrophe = t.indexOf('\'');
        const auto m = StrictInt(apostrophe < 0 ? t : t.left(apostrophe));
        const QString secondsText = apostrophe < 0 ? QString() : t.mid(apostrophe + 1).trimmed();
        const auto s = secondsText.isEmpty() ? std::optional<int>(0) : StrictInt(secondsText);
        if (!m || !s) return std::nullopt;
        minutes = *m;
        seconds = *s;
    } else if (!t.isEmpty() && !StrictInt(t)) {
        return std::nullopt;
    } else if (!t.isEmpty()) {
        minutes = *StrictInt(t);
    }
    if (!deg || *deg < 0 || minutes < 0 || seconds < 0) return std::nullopt;
    const double v = *deg + minutes / 60.0 + seconds / 3600.0;
    return negative ? -v : v;
}

std::optional<double> LatitudeDegrees(const QString& text) {
    const auto v = CoordinateDegrees(text);
    return v && std::fabs(*v) <= 90.0 ? v : std::nullopt;
}

std::optional<double> LongitudeDegrees(const QString& text) {
    const auto v = CoordinateDegrees(text);
    return v && std::fabs(*v) <= 180.0 ? v : std::nullopt;
}

TResult<TMyCity> TMyCity::OpenInstalled() {
    const auto key = OpenInstallKey(KeyBase);
    if (!key) return TResult<TMyCity>::Failure(key.Error());
    TMyCity db(FromMemoryTag{}, QByteArray());
    const auto file = db.LocateFile(*key);
    if (!file) return TResult<TMyCity>::Failure(file.Error());
    db.LoadFile(*file);
    return db;
}

TMyCity::TMyCity(const QString& fileName) { LoadFile(fileName); }

TMyCity::TMyCity(FromMemoryTag, const QByteArray& content) { LoadBytes(content); }

TMyCity TMyCity::FromBytes(const QByteArray& content) { return TMyCity(FromMemoryTag{}, content); }

TMyCity::TMyCity(TMyCity&&) noexcept = default;

void TMyCity::ErrorText(int code, QString& text) const {
    if (code == 1) text = QStringLiteral("Отсутствует база городов!");
}

QString TMyCity::CurrentName() const { return Current.Name; }

void TMyCity::SetCurrent(const QString& name, const QString& value) {
    Current = SplitPlaceValue(name, value);
}

QString TMyCity::GetValue(const QString& name) const {
    // The current record answers for its own name; an empty name never matches (the empty
    // record is no place).
    if (!Current.Name.isEmpty() && name == Current.Name)
        return Current.Longitude + '^' + Current.Latitude + '^' + Current.Corrections + '^' +
               Current.Reference + '^';
    return TAllBase::GetValue(name);
}

TResult<QString> TMyCity::LocateFile(const TInstallKey& key) const {
    QString dir = key.ReadString(QStringLiteral("NameDirectory"));
    if (dir.size() < 2) return TResult<QString>::Failure(InstallKeyMissingText(KeyBase));
    if (!dir.endsWith('/')) dir += '/';
    return dir + QStringLiteral("city.dbm");
}

std::optional<double> TMyCity::ZoneAt(const QString& name, int year, int month, int day) const {
    QString current = name;
    QSet<QString> visited;
    double total = 0.0;
    bool first = true;
    // The reference chain is walked iteratively: each place adds its own correction, an
    // unknown reference adds nothing, and a place met a second time ends the chain.
    for (;;) {
        const QString value = GetValue(current);
        if (value.isEmpty()) {
            if (first) return UnknownZone;
            break;
        }
        const TMyPlace place = SplitPlaceValue(current, value);
        const auto own = CorrectionOn(place.Corrections, year, month, day);
        if (!own) return std::nullopt;
        total += *own;
        first = false;
        visited.insert(current.toCaseFolded());
        if (place.Reference.isEmpty() || visited.contains(place.Reference.toCaseFolded())) break;
        current = place.Reference;
    }
    // Corrections that add up beyond any zone on Earth are a broken chain, not a zone.
    if (std::fabs(total) > MaxZoneCorrection) return std::nullopt;
    return total;
}

}  // namespace orvex
