#include "SettingsKeys.h"

#include "IniFile.h"

namespace SettingsKeys {

namespace {

QString SectionFor(const TKey& Key, const QString& Section) {
    return Section.isEmpty() ? QString::fromLatin1(Key.Section) : Section;
}

}  // namespace

QString TKey::NameAt(int Index) const {
    const QString name = QString::fromLatin1(Name);
    return Count > 1 ? name + QString::number(FirstIndex + Index) : name;
}

int TKey::DefaultInteger() const { return QString::fromLatin1(Default).toInt(); }

bool TKey::DefaultBool() const { return DefaultInteger() != 0; }

QString TKey::DefaultText() const { return QString::fromUtf8(Default); }

QString SectionOf(const TKey& Key, int Number) {
    const QString section = QString::fromLatin1(Key.Section);
    return section == QLatin1String(MainSection) ? section : section + QString::number(Number);
}

int ReadInteger(const orvex::IniFile& Ini, const TKey& Key, const QString& Section, int Index) {
    const int v = Ini.ReadInteger(SectionFor(Key, Section), Key.NameAt(Index), Key.DefaultInteger());
    return InRange(Key, v) ? v : Key.DefaultInteger();
}

bool ReadBool(const orvex::IniFile& Ini, const TKey& Key, const QString& Section, int Index) {
    return Ini.ReadBool(SectionFor(Key, Section), Key.NameAt(Index), Key.DefaultBool());
}

QString ReadText(const orvex::IniFile& Ini, const TKey& Key, const QString& Section, int Index) {
    return Ini.ReadString(SectionFor(Key, Section), Key.NameAt(Index), Key.DefaultText());
}

void WriteInteger(orvex::IniFile& Ini, const TKey& Key, int Value, const QString& Section, int Index) {
    Ini.WriteInteger(SectionFor(Key, Section), Key.NameAt(Index), Value);
}

void WriteBool(orvex::IniFile& Ini, const TKey& Key, bool Value, const QString& Section, int Index) {
    Ini.WriteBool(SectionFor(Key, Section), Key.NameAt(Index), Value);
}

void WriteText(orvex::IniFile& Ini, const TKey& Key, const QString& Value, const QString& Section, int Index) {
    Ini.WriteString(SectionFor(Key, Section), Key.NameAt(Index), Value);
}

}  // namespace SettingsKeys
