// Where an information window stands and how big its text is, kept per screen width and window
// kind in "CtrlF4.ini": section "Form" + screen width, keys "F", "Left", "Top", "Width",
// "Height" followed by the window's number. A font size missing for this width falls back to the
// width-less section "Form". The keys are spelled here only.
#pragma once

#include <QString>

namespace orvex {
class IniFile;
}

namespace InfoPlacement {

inline constexpr const char* DefaultIniFile = "CtrlF4.ini";
inline constexpr const char* FormPrefix = "Form";
inline constexpr const char* ColumnsSection = "ViewDan";

inline constexpr int DefaultLeft = 30, DefaultTop = 30, DefaultWidth = 100, DefaultHeight = 100;
inline constexpr int DefaultFontSize = 8;

struct TPlacement {
    int FontSize = DefaultFontSize;
    int Left = DefaultLeft, Top = DefaultTop, Width = DefaultWidth, Height = DefaultHeight;
};

// The placement of window Number for a screen ScreenWidth pixels wide, defaults where missing.
TPlacement Read(const orvex::IniFile& Ini, int ScreenWidth, int Number);
void Write(orvex::IniFile& Ini, int ScreenWidth, int Number, const TPlacement& Placement);

// The column flags of a coordinates window of that kind (0 when none are stored).
int ReadColumns(const orvex::IniFile& Ini, int Kind);
void WriteColumns(orvex::IniFile& Ini, int Kind, int Flags);

// A bare file name in the settings folder: ConfigDir when given (tests), else the program's
// settings folder (first filled from the installation's defaults). A name with a folder part
// is used as it stands.
QString IniPath(const QString& FileName, const QString& ConfigDir);

}  // namespace InfoPlacement
