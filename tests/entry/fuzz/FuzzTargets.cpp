#include "FuzzTargets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdlib>

#include "IniFile.h"
#include "MyCity.h"
#include "TextEncoding.h"

namespace orvex::fuzz {

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

int CityDbm(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TMyCity db = TMyCity::FromBytes(bytes);
    // Before the lines are split, look-ups scan the bytes: they answer as the split lines do.
    const QStringList probes = {QString(), QStringLiteral("="), DecodeLegacyText(bytes.left(8)).toUpper()};
    QStringList scanned;
    for (const QString& p : probes) scanned << db.GetValue(p) << db.StoredName(p);
    const QStringList names = db.GetNames();
    Require(names.size() == db.Count());
    for (qsizetype i = 0; i < probes.size(); ++i)
        Require(scanned[2 * i] == db.GetValue(probes[i]) && scanned[2 * i + 1] == db.StoredName(probes[i]));
    for (qsizetype i = 0; i < names.size() && i < 16; ++i) {
        TMyCity scanning = TMyCity::FromBytes(bytes);
        for (const QString& n : {names[i], names[i].toUpper()})
            Require(scanning.GetValue(n) == db.GetValue(n) && scanning.StoredName(n) == db.StoredName(n));
    }
    // Zones of a few places on dates across the whole range: every answer is a finite number,
    // the unknown-place value, or a failure; every place found by its own name.
    for (qsizetype i = 0; i < names.size() && i < 16; ++i) {
        const bool hasValue = !db.GetValue(names[i]).isEmpty();
        for (const int year : {1, 1930, 9999}) {
            const auto zone = db.ZoneAt(names[i], year, 4, 1);
            Require(!zone || std::isfinite(*zone));
            Require(hasValue || zone == UnknownZone);  // "NAME=" carries no place
        }
        db.SelectByIndex(static_cast<int>(i));
        Require(db.Find(names[i]) == hasValue);
        if (hasValue) Require(db.CurrentName() == names[i]);
    }
    // The whole input as a corrections text and as a coordinate.
    const QString text = DecodeLegacyText(bytes);
    const auto own = CorrectionOn(text, 2000, 1, 1);
    Require(!own || std::isfinite(*own));
    const auto deg = CoordinateDegrees(text);
    Require(!deg || std::isfinite(*deg));
    return 0;
}

int Ini(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A path that is never written: the file is only loaded from memory and serialized.
    IniFile ini(QStringLiteral("/nonexistent-orvex-fuzz/never.ini"));
    ini.LoadData(bytes);
    for (const QString& section : ini.Sections())
        for (const QString& key : ini.Keys(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadFloat(section, key, 0.0);
            ini.ReadBool(section, key, false);
        }
    // A value written into any file reads back after the file is written and read again.
    ini.WriteString(QStringLiteral("OrvexFuzz"), QStringLiteral("Key"), QStringLiteral("значение"));
    ini.WriteBool(QStringLiteral("OrvexFuzz"), QStringLiteral("Flag"), true);
    const QByteArray saved = ini.Serialize();
    ini.LoadData(saved);
    Require(ini.ReadString(QStringLiteral("orvexfuzz"), QStringLiteral("key"), QString()) ==
            QStringLiteral("значение"));
    Require(ini.ReadBool(QStringLiteral("OrvexFuzz"), QStringLiteral("Flag"), false));
    return 0;
}

}  // namespace orvex::fuzz
