/*
 * Reads and writes a tool window's placement and its column flags in a settings file, building
 * section and key names from the screen width and the window number. Read and Write use the same
 * width-keyed section, so a window reopened on a screen of the same width gets back its last
 * position, size and font size. The column flags sit in one section keyed by kind alone, whatever
 * the screen width. IniPath turns a bare file name into a full path.
 */
#include "Placement.h"

#include <QDir>
#include <QFileInfo>

#include "IniFile.h"
#include "Registry.h"

namespace InfoPlacement {

namespace {

// For a screen 1024 pixels wide this gives the section "Form1024".
QString Section(int ScreenWidth) { return QLatin1String(FormPrefix) + QString::number(ScreenWidth); }
// Key("Left", 50) gives "Left50", so each window number has its own keys within a section.
QString Key(const char* Name, int Number) { return QLatin1String(Name) + QString::number(Number); }

}  // namespace

TPlacement Read(const orvex::IniFile& Ini, int ScreenWidth, int Number) {
    const QString s = Section(ScreenWidth);
    TPlacement p;
    // 1 is the marker of "nothing stored for this width": the width-less section decides then.
    p.FontSize = Ini.ReadInteger(s, Key("F", Number), 1);
    // The font size is looked up first under the width, then in the width-less section, then falls
    // back to 8.
    if (p.FontSize == 1) p.FontSize = Ini.ReadInteger(QLatin1String(FormPrefix), Key("F", Number), DefaultFontSize);
    // Position and size have no width-less fallback: a width never stored gives 30, 30, 100, 100.
    p.Left = Ini.ReadInteger(s, Key("Left", Number), DefaultLeft);
    p.Top = Ini.ReadInteger(s, Key("Top", Number), DefaultTop);
    p.Width = Ini.ReadInteger(s, Key("Width", Number), DefaultWidth);
    p.Height = Ini.ReadInteger(s, Key("Height", Number), DefaultHeight);
    return p;
}

void Write(orvex::IniFile& Ini, int ScreenWidth, int Number, const TPlacement& p) {
    const QString s = Section(ScreenWidth);
    Ini.WriteInteger(s, Key("F", Number), p.FontSize);
    Ini.WriteInteger(s, Key("Left", Number), p.Left);
    Ini.WriteInteger(s, Key("Top", Number), p.Top);
    Ini.WriteInteger(s, Key("Width", Number), p.Width);
    Ini.WriteInteger(s, Key("Height", Number), p.Height);
}

int ReadColumns(const orvex::IniFile& Ini, int Kind) {
    // The key is the kind's number as text, for example "4" in section "ViewDan".
    return Ini.ReadInteger(QLatin1String(ColumnsSection), QString::number(Kind), 0);
}

void WriteColumns(orvex::IniFile& Ini, int Kind, int Flags) {
    Ini.WriteInteger(QLatin1String(ColumnsSection), QString::number(Kind), Flags);
}

QString IniPath(const QString& FileName, const QString& ConfigDir) {
    // A name with any '/' is returned unchanged, whether or not it is absolute.
    if (FileName.contains(QLatin1Char('/'))) return FileName;
    if (!ConfigDir.isEmpty()) return QDir(ConfigDir).filePath(FileName);
    return orvex::SettingsFilePath(FileName);
}

}  // namespace InfoPlacement
