// Fonts of a process that draws pictures without a window. Fontconfig's own start reads every
// configuration template it knows of (descriptions for configuration tools) and Qt then lists
// every installed font; a picture of the wheel needs only the glyph font's families. Here the
// system's configuration is read as usual, so hinting, antialiasing and substitutions stay as
// they are, and only those families are offered.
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

// The system's font configuration with only the fonts of Families; null when it cannot be read,
// a family is not installed, or Text has a character that none of their fonts holds (a picture
// with such a text needs the fallback fonts of the full list).
TFontConfig NarrowedFontConfig(const QStringList& Families, const QString& Text);

// Makes Config fontconfig's current configuration. Call it before the process's first use of a
// font: fontconfig starts once, and Qt lists the fonts once.
void UseFontConfig(TFontConfig Config);

}  // namespace orvex
