// Every key of the chart model's settings files, spelled once: its section, name, type, default
// (as the file would hold it) and the change bit that makes SaveSettings write it. Loading,
// SaveSettings, SaveLayout and the settings dialogs all read from here.
#pragma once

#include <QString>

#include "FontSizeInput.h"

namespace orvex {
class IniFile;
}

// Change bits of the model's ChangeBits: what SaveSettings writes.
namespace ChangeBit {
inline constexpr int LotVisibility = 1;
inline constexpr int PointVisibility = 2;
inline constexpr int View = 4;
inline constexpr int Orbs = 8;   // the orb file "aspect.asp"
inline constexpr int Stars = 16;
inline constexpr int StarOrbs = 32;
inline constexpr int ObjectAspects = 64;
inline constexpr int NodeFlags = 128;
inline constexpr int AspectVisibility = 256;
inline constexpr int AstroFontSize = 1024;
inline constexpr int LineWidths = 2048;
}  // namespace ChangeBit

namespace SettingsKeys {

enum class TType { Integer, Boolean, Text, Number };

// Sections named by a prefix and a number: "Form" + screen width, "Obj" + object id,
// "Greb" + lot id, "Aspect" + aspect number (the aspect file).
inline constexpr const char* MainSection = "Main";
inline constexpr const char* FormPrefix = "Form";
inline constexpr const char* ObjectPrefix = "Obj";
inline constexpr const char* LotPrefix = "Greb";
inline constexpr const char* AspectPrefix = "Aspect";

struct TKey {
    const char* Section;   // "Main" or one of the prefixes above
    const char* Name;      // with Count > 1 the name is followed by the index: "SO0", "ColorPo1"
    TType Type;
    const char* Default;   // as written in the file
    int ChangeBit = 0;     // 0: written by SaveLayout, or only read
    int Count = 1;
    int FirstIndex = 0;

    // The key's name for entry Index (0-based) of a numbered key, else its name.
    QString NameAt(int Index = 0) const;
    int DefaultInteger() const;
    bool DefaultBool() const;
    QString DefaultText() const;
};

// The main settings file "vaz50.ini", section "Main".
inline constexpr TKey FontName{"Main", "FontName", TType::Text, "Times New Roman"};
inline constexpr TKey FontSize{"Main", "FontSize", TType::Integer, "12"};
inline constexpr TKey FontCharset{"Main", "FontCharset", TType::Integer, "204"};
inline constexpr TKey AstroFontSize{"Main", "FontAstroSize", TType::Integer, "10", ChangeBit::AstroFontSize};
inline constexpr TKey View{"Main", "View", TType::Integer, "0", ChangeBit::View};
inline constexpr TKey CountStars{"Main", "SC", TType::Boolean, "1", ChangeBit::Stars};
inline constexpr TKey ShowStars{"Main", "SV", TType::Boolean, "1", ChangeBit::Stars};
inline constexpr TKey StarOrbs{"Main", "SO", TType::Number, "0.2", ChangeBit::StarOrbs, 4, 0};
inline constexpr TKey NodeFlags{"Main", "TCount", TType::Integer, "2", ChangeBit::NodeFlags};
inline constexpr TKey StartLatitude{"Main", "Shirota", TType::Number, "53.9"};
inline constexpr TKey StartLongitude{"Main", "Dolgota", TType::Number, "27.6"};
inline constexpr TKey StartPlace{"Main", "NamePlace", TType::Text, "Минск"};
inline constexpr TKey ColorKantik{"Main", "ColorKantik", TType::Integer, "16776960"};  // 0xFFFF00
inline constexpr TKey ColorhoI{"Main", "ColorhoI", TType::Integer, "255"};              // 0x0000FF
inline constexpr TKey ColorhoIV{"Main", "ColorhoIV", TType::Integer, "255"};
inline constexpr TKey ColorhoVII{"Main", "ColorhoVII", TType::Integer, "255"};
inline constexpr TKey ColorhoX{"Main", "ColorhoX", TType::Integer, "255"};
inline constexpr TKey ColorOther{"Main", "ColorOther", TType::Integer, "16711680"};     // 0xFF0000
inline constexpr TKey ColorPo{"Main", "ColorPo", TType::Integer, "0", 0, 13, 1};
inline constexpr TKey AspectMode{"Main", "typeAspect", TType::Integer, "1"};
inline constexpr TKey LineWidthScreen{"Main", "WMon", TType::Integer, "1", ChangeBit::LineWidths};
inline constexpr TKey LineWidthPrint{"Main", "WPrin", TType::Integer, "1", ChangeBit::LineWidths};
inline constexpr TKey LineWidthPrintOn{"Main", "WFlPrin", TType::Boolean, "0", ChangeBit::LineWidths};

// The wheel rectangle, section "Form" + screen width.
inline constexpr TKey WheelLeft{"Form", "LeftMain", TType::Integer, "0"};
inline constexpr TKey WheelTop{"Form", "TopMain", TType::Integer, "0"};
inline constexpr TKey WheelRight{"Form", "WidthMain", TType::Integer, "0"};
inline constexpr TKey WheelBottom{"Form", "HeightMain", TType::Integer, "0"};

// Objects, section "Obj" + id. Visibility is saved for the points 117..120 only, the aspect
// flag for ids below 300.
inline constexpr TKey ObjectName{"Obj", "Name", TType::Text, ""};
inline constexpr TKey ObjectVisible{"Obj", "Visible", TType::Boolean, "0", ChangeBit::PointVisibility};
inline constexpr TKey ObjectInAspects{"Obj", "Aspect", TType::Boolean, "0", ChangeBit::ObjectAspects};

// Lots, section "Greb" + id.
inline constexpr TKey LotName{"Greb", "Name", TType::Text, ""};
inline constexpr TKey LotVisible{"Greb", "Visible", TType::Boolean, "0", ChangeBit::LotVisibility};
inline constexpr TKey LotInAspects{"Greb", "Aspect", TType::Boolean, "0"};
inline constexpr TKey LotCategory{"Greb", "Kategory", TType::Integer, "3"};
inline constexpr TKey LotSymbol{"Greb", "MySimvol", TType::Text, "G"};
inline constexpr TKey LotByGender{"Greb", "man_woman", TType::Boolean, "0"};
inline constexpr TKey LotRefs{"Greb", "G", TType::Integer, "-1", 0, 6, 1};

// Aspect definitions, "aspects5.ini", section "Aspect" + number.
inline constexpr TKey AspectNumber{"Aspect", "N", TType::Integer, "-1"};
inline constexpr TKey AspectAngle{"Aspect", "Ugol", TType::Number, "400"};
inline constexpr TKey AspectVisible{"Aspect", "visible", TType::Boolean, "1", ChangeBit::AspectVisibility};
inline constexpr TKey AspectName{"Aspect", "Name", TType::Text, ""};
inline constexpr TKey AspectColor{"Aspect", "Color", TType::Integer, "0"};
inline constexpr TKey AspectLineStyle{"Aspect", "TypLin", TType::Integer, "0"};

// The values a key may hold: the range its dialog or command allows. A value read outside it is
// not used: the key's default takes its place. Keys not listed (texts, Booleans, references)
// take any value.
struct TRange {
    double Min, Max;
};
struct TKeyRange {
    const TKey* Key;
    TRange Range;
};
inline constexpr int MaxColor = 0xFFFFFF;
inline constexpr int MaxWheelCoordinate = 16384;  // beyond any screen
inline constexpr TKeyRange Ranges[] = {
    {&FontSize, {orvex::MinFontSize, orvex::MaxFontSize}}, {&FontCharset, {0, 255}},
    {&AstroFontSize, {orvex::MinFontSize, orvex::MaxFontSize}},
    {&View, {0, 15}},             {&StarOrbs, {0, 180}},          {&NodeFlags, {0, 3}},
    {&StartLatitude, {-90, 90}},  {&StartLongitude, {-180, 180}}, {&ColorKantik, {0, MaxColor}},
    {&ColorhoI, {0, MaxColor}},   {&ColorhoIV, {0, MaxColor}},    {&ColorhoVII, {0, MaxColor}},
    {&ColorhoX, {0, MaxColor}},   {&ColorOther, {0, MaxColor}},   {&ColorPo, {0, MaxColor}},
    {&LineWidthScreen, {1, 100}}, {&LineWidthPrint, {1, 100}},    {&WheelLeft, {0, MaxWheelCoordinate}},
    {&WheelTop, {0, MaxWheelCoordinate}}, {&WheelRight, {0, MaxWheelCoordinate}},
    {&WheelBottom, {0, MaxWheelCoordinate}}, {&AspectColor, {0, MaxColor}},
};

constexpr TRange RangeOf(const TKey& Key) {
    for (const TKeyRange& r : Ranges)
        if (r.Key == &Key) return r.Range;
    return {-1e300, 1e300};
}
constexpr bool InRange(const TKey& Key, double Value) {
    return Value >= RangeOf(Key).Min && Value <= RangeOf(Key).Max;
}

// All of them, for whoever needs to walk the keys (dialogs, tests).
inline constexpr const TKey* All[] = {
    &FontName, &FontSize, &FontCharset, &AstroFontSize, &View, &CountStars, &ShowStars, &StarOrbs,
    &NodeFlags, &StartLatitude, &StartLongitude, &StartPlace, &ColorKantik, &ColorhoI, &ColorhoIV,
    &ColorhoVII, &ColorhoX, &ColorOther, &ColorPo, &AspectMode, &LineWidthScreen, &LineWidthPrint,
    &LineWidthPrintOn, &WheelLeft, &WheelTop, &WheelRight, &WheelBottom, &ObjectName, &ObjectVisible,
    &ObjectInAspects, &LotName, &LotVisible, &LotInAspects, &LotCategory, &LotSymbol, &LotByGender,
    &LotRefs, &AspectNumber, &AspectAngle, &AspectVisible, &AspectName, &AspectColor, &AspectLineStyle};

// The section of a key: "Main" as it stands, a prefixed one completed by Number.
QString SectionOf(const TKey& Key, int Number = 0);

// Reading and writing one key; Section overrides the key's own (a numbered section), Index picks
// the entry of a numbered key. A missing or unreadable value, or one outside the key's range,
// gives the key's default.
int ReadInteger(const orvex::IniFile& Ini, const TKey& Key, const QString& Section = {}, int Index = 0);
bool ReadBool(const orvex::IniFile& Ini, const TKey& Key, const QString& Section = {}, int Index = 0);
QString ReadText(const orvex::IniFile& Ini, const TKey& Key, const QString& Section = {}, int Index = 0);
void WriteInteger(orvex::IniFile& Ini, const TKey& Key, int Value, const QString& Section = {}, int Index = 0);
void WriteBool(orvex::IniFile& Ini, const TKey& Key, bool Value, const QString& Section = {}, int Index = 0);
void WriteText(orvex::IniFile& Ini, const TKey& Key, const QString& Value, const QString& Section = {}, int Index = 0);

}  // namespace SettingsKeys
