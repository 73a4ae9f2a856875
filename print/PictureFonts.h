// Fonts of a process that draws pictures without a window. Fontconfig's own start reads every
// configuration template it knows of (descriptions for configuration tools) and Qt then lists
// every installed font; a picture of the wheel needs only the glyph font's families. Here a
// short configuration of the program's own looks in fontconfig's usual font folders and draws
// glyphs one fixed way (greyscale antialiasing, slight hinting), and only those families are
// offered.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

struct _FcConfig;

namespace orvex {

struct TFontConfigRelease {
    void operator()(_FcConfig* Config) const;
};
using TFontConfig = std::unique_ptr<_FcConfig, TFontConfigRelease>;

// The program's picture font configuration with only the fonts of Families. When the families
// are not in fontconfig's usual folders, the system's configuration (or FONTCONFIG_FILE's) read
// whole, with only those fonts. Null when neither holds every family, or Text has a character
// that none of their fonts holds (a picture with such a text needs the fallback fonts of the
// full list).
TFontConfig NarrowedFontConfig(const QStringList& Families, const QString& Text);

// Makes Config fontconfig's current configuration. Call it before the process's first use of a
// font: fontconfig starts once, and Qt lists the fonts once.
void UseFontConfig(TFontConfig Config);

}  // namespace orvex
